#pragma once
// The process-wide record of where the user last was (an application, a
// component or a dashboard page), and a short-lived crash marker in user
// defaults.

#include "Foundation/Forward.h"
#include "RIRavaRodidirov/Application.h"
#include "RIRavaRodidirov/Environment.h"
#include "RIRavaRodidirov/Forward.h"
#include "UIKit/Forward.h"

#include <memory>
#include <optional>
#include <variant>

namespace Promises {
template <class T>
class Promise;
}

namespace plexora {

enum class DashBoardState : int { appList = 0, recentComponents = 1, notificationList = 2, settings = 3 };
// None outside 0 to 3.
std::optional<DashBoardState> dashBoardStateFromRaw(int raw);

class StateRestoration {
public:
    struct ApplicationState {
        RIRavaRodidirov::Application application;
        RIRavaRodidirov::OptionalEnvironmentInfo environmentInfo;
    };
    struct ComponentState {
        std::shared_ptr<const RIRavaRodidirov::ComponentProtocol> component;
        RIRavaRodidirov::OptionalEnvironmentInfo environmentInfo;
    };
    using State = std::variant<ApplicationState, ComponentState, DashBoardState>;

    static StateRestoration& shared();

    StateRestoration();
    virtual ~StateRestoration();
    StateRestoration(const StateRestoration&) = delete;
    StateRestoration& operator=(const StateRestoration&) = delete;

    virtual const std::optional<State>& lastState() const;
    virtual bool allowToTrackLastState() const;
    virtual void setAllowToTrackLastState(bool allow);
    virtual std::shared_ptr<const RIRavaRodidirov::ComponentProtocol> currentLiveComponent() const;
    virtual void setCurrentLiveComponent(std::shared_ptr<const RIRavaRodidirov::ComponentProtocol> component);

    // Stores the state (none clears it) while tracking is allowed; the window
    // is not used.
    virtual void record(std::optional<State> state, const std::shared_ptr<UIKit::UIWindow>& window);
    // Forgets the last state.
    virtual void flush();
    // The last state recorded in this process.
    virtual Promises::Promise<std::optional<State>> getLastState();
    // Nothing is kept in a user activity: always none.
    virtual std::optional<State> getLastState(const Foundation::NSUserActivity& activity);
    // Sets "isappcrashed" for three seconds: a process that ends inside that
    // window leaves it set.
    virtual void updateValue();

private:
    std::optional<State> m_lastState;
    bool m_allowToTrackLastState = true;
    std::shared_ptr<const RIRavaRodidirov::ComponentProtocol> m_currentLiveComponent;
};

}  // namespace plexora
