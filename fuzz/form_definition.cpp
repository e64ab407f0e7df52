// A form's definition document (the form answer and the local backend's form files).
#include "support/FuzzTarget.h"

#include "RIRavaRodidirov/Form/FormDocument.h"

PLX_FUZZ_TARGET(form_definition) { (void)RIRavaRodidirov::FormDocument::parse(input); }
