#include "UISDK/StateRestoration/StateRestoration.h"

#include "Constants/UserDefaultKeys.h"

#include "RIRavaRodidirov/Component.h"

#include "Foundation/Timer.h"
#include "Foundation/UserDefaults.h"
#include "Promise/Promise.h"

namespace plexora {

std::optional<DashBoardState> dashBoardStateFromRaw(int raw) {
    if (raw < 0 || raw > 3) return std::nullopt;
    return static_cast<DashBoardState>(raw);
}

StateRestoration& StateRestoration::shared() {
    static auto* instance = new StateRestoration();
    return *instance;
}

StateRestoration::StateRestoration() = default;
StateRestoration::~StateRestoration() = default;

const std::optional<StateRestoration::State>& StateRestoration::lastState() const {
    return m_lastState;
}
bool StateRestoration::allowToTrackLastState() const {
    return m_allowToTrackLastState;
}
void StateRestoration::setAllowToTrackLastState(bool allow) {
    m_allowToTrackLastState = allow;
}

std::shared_ptr<const RIRavaRodidirov::ComponentProtocol> StateRestoration::currentLiveComponent() const {
    return m_currentLiveComponent;
}

void StateRestoration::setCurrentLiveComponent(
    std::shared_ptr<const RIRavaRodidirov::ComponentProtocol> component) {
    m_currentLiveComponent = std::move(component);
}

void StateRestoration::record(std::optional<State> state, const std::shared_ptr<UIKit::UIWindow>&) {
    if (m_allowToTrackLastState) m_lastState = std::move(state);
}

void StateRestoration::flush() {
    m_lastState.reset();
}

Promises::Promise<std::optional<StateRestoration::State>> StateRestoration::getLastState() {
    return Promises::Promise<std::optional<State>>::value(m_lastState);
}

std::optional<StateRestoration::State> StateRestoration::getLastState(const Foundation::NSUserActivity&) {
    return std::nullopt;
}

void StateRestoration::updateValue() {
    const auto& key = rawValue(UserDefaultKeys::isAppCrashed);
    auto& defaults = Foundation::UserDefaults::standard();
    defaults.set(Foundation::PropertyListValue(true), key);
    defaults.synchronize();
    Foundation::Timer::scheduledTimer(3.0, false, [key](Foundation::Timer& timer) {
        auto& standard = Foundation::UserDefaults::standard();
        standard.set(Foundation::PropertyListValue(false), key);
        standard.synchronize();
        timer.invalidate();
    });
}

}  // namespace plexora
