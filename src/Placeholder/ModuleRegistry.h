#pragma once
// The one way in to every screen module. The dispatcher, the shells and the
// entry points ask for a module with its arguments; a module that is built
// registers its router's createModule here at start-up (Modules/BuiltModules),
// and a module nobody registered answers a PlaceholderViewController that
// records the module's name and arguments.
//
// The table is process-wide and filled before main; builders run on the main
// queue like the routers they call.

#include "UIKit/Forward.h"

#include <functional>
#include <memory>
#include <string_view>
#include <vector>

namespace plexora {

struct ModuleArguments;
struct FormModuleArguments;
struct NotificationModuleArguments;
struct ReportModuleArguments;
struct ShellModuleArguments;

// Every module the dispatcher, the shells and the entry points build, in
// four kinds by their arguments.
enum class ScreenModule : unsigned char {
    // FormModuleArguments
    form,
    // ReportModuleArguments
    report,
    iPadReport,
    calendar,
    omlPage,
    htmlPage,
    recordSummary,
    pivot,
    maps,
    kanban,
    approvalList,
    approvalSummary,
    reportLaunch,
    // NotificationModuleArguments
    notificationList,
    notificationLaunchRouting,
    // ShellModuleArguments
    oneColumnShell,
    slidingPaneShell,
    bottomBarShell,
    oneComponentHolder,
    noComponentShell,
    sectionLauncher,
};

class ModuleRegistry {
public:
    ModuleRegistry() = delete;

    using ScreenPtr = std::shared_ptr<UIKit::UIViewController>;
    template <typename Arguments>
    using Builder = std::function<ScreenPtr(const Arguments&)>;

    // Replaces the module's builder; an empty builder puts the placeholder
    // back. Registering with the arguments of another kind is a programmer
    // error.
    static void registerModule(ScreenModule module, Builder<FormModuleArguments> builder);
    static void registerModule(ScreenModule module, Builder<ReportModuleArguments> builder);
    static void registerModule(ScreenModule module, Builder<NotificationModuleArguments> builder);
    static void registerModule(ScreenModule module, Builder<ShellModuleArguments> builder);

    static ScreenPtr build(ScreenModule module, const FormModuleArguments& arguments);
    static ScreenPtr build(ScreenModule module, const ReportModuleArguments& arguments);
    static ScreenPtr build(ScreenModule module, const NotificationModuleArguments& arguments);
    static ScreenPtr build(ScreenModule module, const ShellModuleArguments& arguments);

    static bool isRegistered(ScreenModule module);
    // Every module, in the order of ScreenModule, and the kind of arguments
    // each is built with: what a walk over the whole table starts from.
    enum class ArgumentsKind : unsigned char { form, report, notification, shell };
    static std::vector<ScreenModule> modules();
    static ArgumentsKind argumentsKind(ScreenModule module);
    // The router entry a placeholder names ("FormRouter.createFormModule").
    static std::string_view routerName(ScreenModule module);

private:
    using AnyBuilder = std::function<ScreenPtr(const ModuleArguments&)>;

public:
    // Keeps a module's builder and puts it back when it goes, so a test can
    // stand a fake in for a module without changing the next test's table.
    class ScopedBuilder {
    public:
        explicit ScopedBuilder(ScreenModule module);
        ~ScopedBuilder();
        ScopedBuilder(const ScopedBuilder&) = delete;
        ScopedBuilder& operator=(const ScopedBuilder&) = delete;

    private:
        ScreenModule m_module;
        AnyBuilder m_saved;
    };

private:
    using Kind = ArgumentsKind;
    static void store(ScreenModule module, Kind kind, AnyBuilder builder);
    static AnyBuilder find(ScreenModule module, Kind kind);
};

}  // namespace plexora
