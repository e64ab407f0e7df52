/*
 * Gives every ScreenModule value a number that picks both a row of constants, its name and kind of
 * arguments, and a slot in a locked table of builders. Registration wraps each typed builder into
 * one common signature, so a single table holds all four kinds; the kind check in store() and
 * find() is what makes the cast back to the typed arguments valid. build() copies the slot out
 * under the lock, calls the copy after the lock is released, and makes a placeholder when the slot
 * is empty. ScopedBuilder saves and restores a slot directly.
 */
#include "Placeholder/ModuleRegistry.h"

#include "Placeholder/ModuleArguments.h"
#include "Placeholder/PlaceholderViewController.h"

#include "Base/Fatal.h"

#include <array>
#include <mutex>
#include <string>

namespace plexora {

namespace {

// Counted from the last enumerator: sectionLauncher is 20, so there are 21 slots. A module added
// after it must take its place here, and each new module needs its row below, since a missing row
// would leave a null routerName at the end.
constexpr std::size_t moduleCount = static_cast<std::size_t>(ScreenModule::sectionLauncher) + 1;

struct Entry {
    const char* routerName;
    // The numbers follow ArgumentsKind: 0 form, 1 report, 2 notification, 3 shell. Reordering that
    // enum changes what the rows mean.
    unsigned char kind;  // ModuleRegistry::Kind
};

// In the order of ScreenModule.
constexpr std::array<Entry, moduleCount> entries{{
    {"FormRouter.createFormModule", 0},
    {"QuickViewRouter.createReportModule", 1},
    {"QuickViewRouter.createiPadReportModule", 1},
    {"CalendarRouter.createCalendarModule", 1},
    {"OMLPageRouter.createModule", 1},
    {"HtmlPageRouter.createModule", 1},
    {"DetailViewRouter.createRecordSummaryModule", 1},
    {"PivotViewController", 1},
    {"MapsRouter.createMapsModule", 1},
    {"KanbanRouter.createModule", 1},
    {"ApprovalListRouter.createModule", 1},
    {"ApprovalSummaryRouter.createModule", 1},
    {"ReportLaunchRouter.createModule", 1},
    {"NotificationRouter.createModule", 2},
    {"NotificationLaunchRoutingViewController", 2},
    {"OneColumnRouter.createModule", 3},
    {"SlidingPaneRouter.createModule", 3},
    {"BottomBarRouter.createModule", 3},
    {"OneComponentHolderController", 3},
    {"NoComponentRouter.createModuleWithInteractor", 3},
    {"SectionLauncherRouter.createModule", 3},
}};

// The mutex guards the builders only; the constant rows are read without it.
struct Table {
    std::mutex mutex;
    std::array<std::function<ModuleRegistry::ScreenPtr(const ModuleArguments&)>, moduleCount> builders;
};

// A function-local table, so that registrations made before main find it.
Table& table() {
    static Table shared;
    return shared;
}

std::size_t indexOf(ScreenModule module) {
    auto index = static_cast<std::size_t>(module);
    // Checked before the number is used as an index: 20 passes, 21 does not.
    Base::precondition(index < moduleCount, "ModuleRegistry: unknown module");
    return index;
}

// Copies the arguments, since the caller's reference need not outlive the screen. The copy is made
// as the concrete type, so argumentsAs() can find that type again.
template <typename Arguments>
ModuleRegistry::ScreenPtr placeholder(ScreenModule module, const Arguments& arguments) {
    return UIKit::UIViewController::make<PlaceholderViewController>(
        std::string(ModuleRegistry::routerName(module)), std::make_shared<const Arguments>(arguments));
}

template <typename Arguments>
std::function<ModuleRegistry::ScreenPtr(const ModuleArguments&)> erase(
    std::function<ModuleRegistry::ScreenPtr(const Arguments&)> builder) {
    // An empty builder has to stay empty. Wrapped in the lambda it would test as set, and build()
    // would call it instead of making the placeholder.
    if (!builder) return {};
    return [builder = std::move(builder)](const ModuleArguments& arguments) {
        // The cast is unchecked and relies on the kind comparison made in store() and find().
        return builder(static_cast<const Arguments&>(arguments));
    };
}

}  // namespace

// The kind comes from the registerModule() overload that was chosen. Registering maps, whose row
// says 1, with a form builder passes Kind::form, which is 0, and ends in the fatal error.
void ModuleRegistry::store(ScreenModule module, Kind kind, AnyBuilder builder) {
    auto index = indexOf(module);
    if (entries[index].kind != static_cast<unsigned char>(kind)) {
        Base::fatal("ModuleRegistry: " + std::string(entries[index].routerName) +
                    " is registered with the arguments of another kind");
    }
    std::lock_guard lock(table().mutex);
    table().builders[index] = std::move(builder);
}

// The kind is compared even when the slot is empty, so a wrong call is caught before the module is
// registered. The result is a copy, which a later registration cannot change during the call.
ModuleRegistry::AnyBuilder ModuleRegistry::find(ScreenModule module, Kind kind) {
    auto index = indexOf(module);
    if (entries[index].kind != static_cast<unsigned char>(kind)) {
        Base::fatal("ModuleRegistry: " + std::string(entries[index].routerName) +
                    " is asked for with the arguments of another kind");
    }
    std::lock_guard lock(table().mutex);
    return table().builders[index];
}

void ModuleRegistry::registerModule(ScreenModule module, Builder<FormModuleArguments> builder) {
    store(module, Kind::form, erase(std::move(builder)));
}
void ModuleRegistry::registerModule(ScreenModule module, Builder<ReportModuleArguments> builder) {
    store(module, Kind::report, erase(std::move(builder)));
}
void ModuleRegistry::registerModule(ScreenModule module, Builder<NotificationModuleArguments> builder) {
    store(module, Kind::notification, erase(std::move(builder)));
}
void ModuleRegistry::registerModule(ScreenModule module, Builder<ShellModuleArguments> builder) {
    store(module, Kind::shell, erase(std::move(builder)));
}

// The builder runs outside the lock: a module may build another on the way.
ModuleRegistry::ScreenPtr ModuleRegistry::build(ScreenModule module, const FormModuleArguments& arguments) {
    if (auto builder = find(module, Kind::form)) return builder(arguments);
    return placeholder(module, arguments);
}
ModuleRegistry::ScreenPtr ModuleRegistry::build(ScreenModule module, const ReportModuleArguments& arguments) {
    if (auto builder = find(module, Kind::report)) return builder(arguments);
    return placeholder(module, arguments);
}
ModuleRegistry::ScreenPtr ModuleRegistry::build(ScreenModule module,
                                                const NotificationModuleArguments& arguments) {
    if (auto builder = find(module, Kind::notification)) return builder(arguments);
    return placeholder(module, arguments);
}
ModuleRegistry::ScreenPtr ModuleRegistry::build(ScreenModule module, const ShellModuleArguments& arguments) {
    if (auto builder = find(module, Kind::shell)) return builder(arguments);
    return placeholder(module, arguments);
}

// Copies the builder and leaves it in place, so the module goes on working until a fake is
// registered. An empty slot is saved as empty and comes back as the placeholder.
ModuleRegistry::ScopedBuilder::ScopedBuilder(ScreenModule module) : m_module(module) {
    auto index = indexOf(module);
    std::lock_guard lock(table().mutex);
    m_saved = table().builders[index];
}

// Needs no kind check, as the saved builder came from this same slot. Two guards on one module
// must end in reverse order, or the older builder is overwritten by the newer one's.
ModuleRegistry::ScopedBuilder::~ScopedBuilder() {
    auto index = indexOf(m_module);
    std::lock_guard lock(table().mutex);
    table().builders[index] = std::move(m_saved);
}

bool ModuleRegistry::isRegistered(ScreenModule module) {
    auto index = indexOf(module);
    std::lock_guard lock(table().mutex);
    return static_cast<bool>(table().builders[index]);
}

std::vector<ScreenModule> ModuleRegistry::modules() {
    std::vector<ScreenModule> all;
    // Relies on the enumerators running from 0 without gaps.
    for (std::size_t index = 0; index < moduleCount; ++index) all.push_back(static_cast<ScreenModule>(index));
    return all;
}

ModuleRegistry::ArgumentsKind ModuleRegistry::argumentsKind(ScreenModule module) {
    return static_cast<ArgumentsKind>(entries[indexOf(module)].kind);
}

// The view points at a string literal, so it stays valid for the whole run.
std::string_view ModuleRegistry::routerName(ScreenModule module) {
    return entries[indexOf(module)].routerName;
}

}  // namespace plexora
