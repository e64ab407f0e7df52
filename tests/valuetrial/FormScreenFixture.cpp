// The value trials drive the live form screens with the form screen tests'
// own fixture, compiled here too: that area builds it into its own batches.
#include "formscreen/FormScreenFixture.cpp"
