/*
 * Connects the task kinds to the code that carries them out. At registration it stores one builder
 * per tag; later a builder gets a task, its manager and the environment, takes the tag's payload
 * out of the task and calls the matching OpenURLTaskScreens method. Two more hooks, for iframes
 * and for printing, are installed in the same go.
 */
#include "OpenUrl/TaskScreens/OpenURLTaskScreens.h"

#include "OpenUrl/OpenURLUtil.h"
#include "OpenUrl/OpenUrlManager.h"

namespace plexora {

namespace RR = RIRavaRodidirov;
using Tag = RR::OpenUrlType::Tag;

// Must run before the first task of these kinds is processed, since the table is filled nowhere
// else in this code.
void registerOpenUrlTaskScreens() {
    using Env = RR::OptionalEnvironmentInfo;
    // The payload is dereferenced without a check. That relies on the tag and the type asked for
    // in as<> matching, so change both together.
    OpenUrlTaskBuilders::install(Tag::recordEdit, [](const RR::OpenUrlTask& task, OpenUrlManager& manager,
                                                     const Env& environmentInfo) {
        return OpenUrlScreenBuild(OpenURLTaskScreens::recordEditController(
            *task.type.as<RR::RecordEditInfo>(), &manager, environmentInfo));
    });
    OpenUrlTaskBuilders::install(
        Tag::recordSummary, [](const RR::OpenUrlTask& task, OpenUrlManager&, const Env& environmentInfo) {
            return OpenUrlScreenBuild(OpenURLTaskScreens::recordSummaryController(
                *task.type.as<RR::RecordSummaryInfo>(), environmentInfo));
        });
    OpenUrlTaskBuilders::install(
        Tag::recordPrint, [](const RR::OpenUrlTask& task, OpenUrlManager&, const Env& environmentInfo) {
            return OpenUrlScreenBuild(OpenURLTaskScreens::recordPrintSummaryController(
                *task.type.as<RR::RecordPrintOrPDFInfo>(), environmentInfo));
        });
    // shared_from_this needs a manager that is already owned by a shared pointer, as
    // URLRouterHandling::makeRunner creates it. The print lookup holds on to it until it settles.
    OpenUrlTaskBuilders::install(Tag::componentPrint, [](const RR::OpenUrlTask& task, OpenUrlManager& manager,
                                                         const Env& environmentInfo) {
        return OpenUrlScreenBuild(OpenURLTaskScreens::componentPrintController(
            *task.type.as<RR::ComponentPrintOrPDFInfo>(), manager.shared_from_this(), environmentInfo));
    });
    OpenUrlTaskBuilders::install(Tag::fileDownload,
                                 [](const RR::OpenUrlTask& task, OpenUrlManager& manager, const Env&) {
                                     return OpenUrlScreenBuild(OpenURLTaskScreens::fileDownload(
                                         task.type.as<RR::OpenUrlType::FileDownload>()->info, task, manager));
                                 });
    // Images take the same path as files; only the payload type that wraps the info differs.
    OpenUrlTaskBuilders::install(
        Tag::imageDownload, [](const RR::OpenUrlTask& task, OpenUrlManager& manager, const Env&) {
            return OpenUrlScreenBuild(OpenURLTaskScreens::fileDownload(
                task.type.as<RR::OpenUrlType::ImageDownload>()->info, task, manager));
        });
    OpenUrlTaskBuilders::install(
        Tag::script, [](const RR::OpenUrlTask& task, OpenUrlManager& manager, const Env&) {
            return OpenUrlScreenBuild(
                OpenURLTaskScreens::scriptUrl(*task.type.as<RR::ScriptInfo>(), task, &manager));
        });
    // Tasks run during a page load count as not started by a person, so byPerson is false and web
    // addresses ask before leaving the app. Any other state passes true.
    OpenUrlTaskBuilders::install(Tag::unclassified,
                                 [](const RR::OpenUrlTask& task, OpenUrlManager& manager, const Env&) {
                                     return OpenURLTaskScreens::unknownViewController(
                                         task, manager.openUrlState() != OpenUrlState::pageLoad);
                                 });
    OpenUrlTaskBuilders::installIframeRunner(&OpenURLTaskScreens::executeIframeWindowTask);
    OpenURLUtil::installPrintController(&OpenURLTaskScreens::printController);
}

}  // namespace plexora
