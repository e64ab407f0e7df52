// The framework's images and texts come from the source tree, wherever the
// test binary runs from.
#include "BuildPaths.h"
#include <gtest/gtest.h>

#include "Foundation/Bundle.h"

namespace {

class FrameworkBundleEnvironment final : public ::testing::Environment {
public:
    void SetUp() override { Foundation::Bundle::setFrameworkBundleRoot(plx::build::resourcesDir() + "/bundle"); }
};

[[maybe_unused]] const ::testing::Environment* const registered =
    ::testing::AddGlobalTestEnvironment(new FrameworkBundleEnvironment);

}  // namespace
