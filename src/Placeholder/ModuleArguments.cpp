#include "Placeholder/ModuleArguments.h"

#include <string_view>

namespace plexora {

namespace {

using Lines = std::vector<std::pair<std::string, std::string>>;

std::string yesNo(bool value) { return value ? "yes" : "no"; }

void addOptional(Lines& lines, std::string name, const std::optional<std::string>& value) {
    if (value) lines.emplace_back(std::move(name), *value);
}

std::string_view layoutName(RIRavaRodidirov::ApplicatioLayout layout) {
    using RIRavaRodidirov::ApplicatioLayout;
    switch (layout) {
        case ApplicatioLayout::classic: return "0";
        case ApplicatioLayout::oneColumn: return "1";
        case ApplicatioLayout::slidingPane: return "2";
        case ApplicatioLayout::bottomBar: return "3";
        case ApplicatioLayout::oneComponent: return "4";
        case ApplicatioLayout::grid: return "5";
    }
    return "?";
}

}  // namespace

ModuleArguments::~ModuleArguments() = default;

Lines ModuleArguments::describe() const {
    Lines lines;
    if (component) {
        lines.emplace_back("component", component->linkName());
        lines.emplace_back("type", std::to_string(RIRavaRodidirov::raw(component->type())));
        if (const auto& info = component->openUrlInfo()) addOptional(lines, "query", info->queryString);
    }
    if (embedProperties) lines.emplace_back("embed parameters", std::to_string(embedProperties->attributes().size()));
    return lines;
}

FormModuleArguments::~FormModuleArguments() = default;

Lines FormModuleArguments::describe() const {
    Lines lines = ModuleArguments::describe();
    lines.emplace_back("access", std::to_string(RIRavaRodidirov::raw(accessType)));
    addOptional(lines, "record", recordLinkId);
    addOptional(lines, "report", viewLinkName);
    if (offlineRecord) lines.emplace_back("offline entry", offlineRecord->id);
    lines.emplace_back("mode", mode == FormUIMode::compact ? "compact" : "normal");
    return lines;
}

ReportModuleArguments::~ReportModuleArguments() = default;

Lines ReportModuleArguments::describe() const {
    Lines lines = ModuleArguments::describe();
    if (hasPreloadedReport) lines.emplace_back("report", "preloaded");
    addOptional(lines, "record", recordID);
    addOptional(lines, "approval", approvalID);
    addOptional(lines, "form", formLinkName);
    addOptional(lines, "comment", commentIdFromNotification);
    addOptional(lines, "pivot URL", reportURLString);
    if (onLoadAction) {
        static constexpr const char* kinds[] = {"print", "pdf", "pdf export"};
        lines.emplace_back("on load", kinds[static_cast<int>(onLoadAction->kind)]);
        addOptional(lines, "file name", onLoadAction->fileName);
    }
    return lines;
}

ShellModuleArguments::~ShellModuleArguments() = default;

Lines ShellModuleArguments::describe() const {
    Lines lines = ModuleArguments::describe();
    if (sectionList) {
        const auto& application = sectionList->application();
        lines.emplace_back("application", application.appOwnerName + "/" + application.appLinkName);
        lines.emplace_back("layout", std::string(layoutName(sectionList->layout())));
        lines.emplace_back("sections", std::to_string(sectionList->sections().size()));
    } else if (application) {
        lines.emplace_back("application", application->appOwnerName + "/" + application->appLinkName);
    }
    lines.emplace_back("fetches again", yesNo(isToFetchSection));
    if (error) lines.emplace_back("error", error->localizedDescription());
    return lines;
}

NotificationModuleArguments::~NotificationModuleArguments() = default;

Lines NotificationModuleArguments::describe() const {
    Lines lines = ModuleArguments::describe();
    if (notification) {
        lines.emplace_back("notification", notification->notificationID);
        lines.emplace_back("message", notification->message);
    }
    return lines;
}

}  // namespace plexora
