/*
 * Keeps a process-wide table with one screen builder per task kind, plus one optional iframe
 * runner. build() looks up the task's tag and calls the entry, or falls back to a placeholder
 * screen when it is empty. The table has no lock, so installing and building must not overlap
 * across threads.
 */
#include "OpenUrl/OpenUrlTaskBuilders.h"

#include "Placeholder/UnavailableScreenViewController.h"

#include "UIKit/UIViewController.h"

#include <array>

namespace plexora {

namespace RR = RIRavaRodidirov;

namespace {

// One slot per payload alternative. Tags are used as indexes, so their values must run from 0 in
// step with the variant; at() throws for a tag beyond the end.
constexpr std::size_t kindCount = std::variant_size_v<RR::OpenUrlType::Payload>;

// A function-local static is built on first use, so installing works even during static
// initialization of another source file.
std::array<OpenUrlTaskBuilders::Builder, kindCount>& builders() {
    static std::array<OpenUrlTaskBuilders::Builder, kindCount> table;
    return table;
}

OpenUrlTaskBuilders::IframeRunner& iframeRunner() {
    static OpenUrlTaskBuilders::IframeRunner runner;
    return runner;
}

}  // namespace

void OpenUrlTaskBuilders::install(RR::OpenUrlType::Tag kind, Builder builder) {
    builders().at(static_cast<std::size_t>(kind)) = std::move(builder);
}

void OpenUrlTaskBuilders::installIframeRunner(IframeRunner runner) {
    iframeRunner() = std::move(runner);
}

OpenUrlScreenBuild OpenUrlTaskBuilders::build(const RR::OpenUrlTask& task, OpenUrlManager& manager,
                                              const RR::OptionalEnvironmentInfo& environmentInfo) {
    const auto kind = task.type.tag();
    if (const auto& builder = builders().at(static_cast<std::size_t>(kind)))
        return builder(task, manager, environmentInfo);
    // An empty slot still yields a fulfilled screen, not an error, so the window paths present it
    // like any other.
    OpenUrlScreen unavailable = UIKit::UIViewController::make<UnavailableScreenViewController>(
        std::string("OpenUrlTask.") + kindName(kind) + ": no screen installed");
    return OpenUrlScreenPromise::value(std::move(unavailable));
}

Promises::Promise<std::vector<RR::OpenUrlTask>> OpenUrlTaskBuilders::runIframeTasks(
    OpenUrlManager& manager, const std::vector<RR::OpenUrlTask>& iframeTasks) {
    if (iframeRunner()) return iframeRunner()(manager, iframeTasks);
    // Without a runner all tasks come back as not taken, and the manager opens them as new
    // windows.
    return Promises::Promise<std::vector<RR::OpenUrlTask>>::value(iframeTasks);
}

const char* OpenUrlTaskBuilders::kindName(RR::OpenUrlType::Tag kind) {
    using Tag = RR::OpenUrlType::Tag;
    switch (kind) {
        case Tag::unclassified:
            return "unclassified";
        case Tag::application:
            return "application";
        case Tag::component:
            return "component";
        case Tag::recordSummary:
            return "recordSummary";
        case Tag::recordEdit:
            return "recordEdit";
        case Tag::componentPrint:
            return "componentPrint";
        case Tag::recordPrint:
            return "recordPrint";
        case Tag::fileDownload:
            return "fileDownload";
        case Tag::imageDownload:
            return "imageDownload";
        case Tag::script:
            return "script";
    }
    // Reached only by a value outside the enumerators listed above.
    return "unknown";
}

OpenUrlTaskBuilders::Scoped::Scoped(RR::OpenUrlType::Tag kind, Builder builder)
    : m_kind(kind), m_previous(builders().at(static_cast<std::size_t>(kind))) {
    install(kind, std::move(builder));
}

OpenUrlTaskBuilders::Scoped::~Scoped() {
    install(m_kind, std::move(m_previous));
}

}  // namespace plexora
