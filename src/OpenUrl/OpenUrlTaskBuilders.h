#pragma once
// The screen builder of each kind of open-URL task. Each kind is one entry,
// so a kind's builder lands on its own: a kind nobody installed answers the
// "not available" screen, with the kind in the debug log. Builders answer a promise of the
// screen, or an error they raise at once (which the window paths turn into
// a status without presenting anything).

#include "Promise/Promise.h"
#include "RIRavaRodidirov/Environment.h"
#include "RIRavaRodidirov/OpenUrl.h"

#include "Base/Error.h"
#include "Base/Expected.h"
#include "UIKit/Forward.h"

#include <functional>
#include <memory>
#include <vector>

namespace plexora {

class OpenUrlManager;

using OpenUrlScreen = std::shared_ptr<UIKit::UIViewController>;
using OpenUrlScreenPromise = Promises::Promise<OpenUrlScreen>;
// The screen to come, or the error raised before any screen was asked for.
using OpenUrlScreenBuild = Base::Expected<OpenUrlScreenPromise, Base::Error>;

class OpenUrlTaskBuilders {
public:
    using Builder =
        std::function<OpenUrlScreenBuild(const RIRavaRodidirov::OpenUrlTask& task, OpenUrlManager& manager,
                                         const RIRavaRodidirov::OptionalEnvironmentInfo& environmentInfo)>;
    // Offers iframe tasks to the iframes around the batch's screen; answers
    // the tasks no iframe took. By default no iframe takes any.
    using IframeRunner = std::function<Promises::Promise<std::vector<RIRavaRodidirov::OpenUrlTask>>(
        OpenUrlManager& manager, const std::vector<RIRavaRodidirov::OpenUrlTask>& iframeTasks)>;

    OpenUrlTaskBuilders() = delete;

    static void install(RIRavaRodidirov::OpenUrlType::Tag kind, Builder builder);
    static void installIframeRunner(IframeRunner runner);

    // The kind's screen; the "not available" screen when none is installed.
    static OpenUrlScreenBuild build(const RIRavaRodidirov::OpenUrlTask& task, OpenUrlManager& manager,
                                    const RIRavaRodidirov::OptionalEnvironmentInfo& environmentInfo);
    static Promises::Promise<std::vector<RIRavaRodidirov::OpenUrlTask>> runIframeTasks(
        OpenUrlManager& manager, const std::vector<RIRavaRodidirov::OpenUrlTask>& iframeTasks);

    // The kind's name as the debug log gives it ("recordSummary").
    static const char* kindName(RIRavaRodidirov::OpenUrlType::Tag kind);

    // A stand-in for one kind while it lives; the earlier builder returns after.
    class Scoped {
    public:
        Scoped(RIRavaRodidirov::OpenUrlType::Tag kind, Builder builder);
        ~Scoped();
        Scoped(const Scoped&) = delete;
        Scoped& operator=(const Scoped&) = delete;

    private:
        RIRavaRodidirov::OpenUrlType::Tag m_kind;
        Builder m_previous;
    };
};

}  // namespace plexora
