#pragma once
// Every call of the core's services, asked through the road callers take
// (each interface's shared()) with sample arguments: written with the fault
// service's wrappers from the same interfaces (scripts/faulty-services.py),
// so a new call has a probe as soon as it has a wrapper.

#include "support/FaultyCore.h"

#include "RIRavaRodidirov/Application.h"
#include "RIRavaRodidirov/Component.h"
#include "RIRavaRodidirov/Form/FieldAccessPath.h"
#include "RIRavaRodidirov/Form/Fields.h"
#include "RIRavaRodidirov/Form/Services/FormServices.h"
#include "RIRavaRodidirov/Report/Column.h"
#include "RIRavaRodidirov/Report/ReportRecord.h"
#include "RIRavaRodidirov/Services.h"

#include "Base/UniqueFunction.h"

#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

namespace faults {

struct CallProbe {
    // "Interface::method" (one probe per overload).
    std::string call;
    // Answered through a handler or a promise (else at once).
    bool answersLater = false;
    // Told each answer: empty for a value, else the error's words.
    using Answer = std::function<void(std::string error)>;
    // Asks the call; false when its road has no service (no network client).
    std::function<bool(Answer)> ask;
    // Makes the call answer an empty value of its type (answerWith); false
    // when its type has none. Null for a call answered at once.
    std::function<bool(FaultyCore&, const std::string&)> answerEmpty;
};

namespace detail {

std::vector<CallProbe> callProbes();

// A sample argument: the type's empty value; a function does nothing.
template <class T>
struct Sample {
    static T make() { return T{}; }
};
template <class R, class... A>
struct Sample<std::function<R(A...)>> {
    static std::function<R(A...)> make() {
        return [](A...) { return R(); };
    }
};
template <class R, class... A>
struct Sample<Base::UniqueFunction<R(A...)>> {
    static Base::UniqueFunction<R(A...)> make() {
        return [](A...) { return R(); };
    }
};
// The sample application's work orders: what a call names when it needs one.
inline const RIRavaRodidirov::Component& sampleComponent() {
    static const RIRavaRodidirov::Component component(
        RIRavaRodidirov::Application::minimal("plexora_demo", "field_service"), "All_Work_Orders",
        "All Work Orders", RIRavaRodidirov::ComponentType::report, false, {}, std::nullopt, std::nullopt,
        std::nullopt);
    return component;
}
template <>
struct Sample<RIRavaRodidirov::Application> {
    static RIRavaRodidirov::Application make() {
        return RIRavaRodidirov::Application::minimal("plexora_demo", "field_service");
    }
};
template <>
struct Sample<RIRavaRodidirov::ApplicationProtocol> {
    static const RIRavaRodidirov::ApplicationProtocol& make() {
        static const auto application =
            RIRavaRodidirov::Application::minimal("plexora_demo", "field_service");
        return application;
    }
};
template <>
struct Sample<RIRavaRodidirov::Component> {
    static RIRavaRodidirov::Component make() { return sampleComponent(); }
};
template <>
struct Sample<RIRavaRodidirov::ComponentProtocol> {
    static const RIRavaRodidirov::ComponentProtocol& make() { return sampleComponent(); }
};
template <>
struct Sample<RIRavaRodidirov::FormInfo> {
    static RIRavaRodidirov::FormInfo make() {
        return {"Add_Work_Order", "Add Work Order", "field_service",
                "plexora_demo",   std::nullopt,     std::nullopt};
    }
};
template <>
struct Sample<RIRavaRodidirov::FieldAccessPath> {
    static RIRavaRodidirov::FieldAccessPath make() {
        return RIRavaRodidirov::FieldAccessPath::field("Title");
    }
};
template <>
struct Sample<RIRavaRodidirov::FieldProtocol> {
    static const RIRavaRodidirov::FieldProtocol& make() {
        static const auto field = [] {
            RIRavaRodidirov::FieldBase base;
            base.linkName = "Title";
            base.displayName = "Title";
            return RIRavaRodidirov::SingleLineField(std::move(base));
        }();
        return field;
    }
};
template <>
struct Sample<RIRavaRodidirov::Reports::SharedColumn> {
    static RIRavaRodidirov::Reports::SharedColumn make() {
        return RIRavaRodidirov::Column("Title", "Title", {}, {}, std::nullopt, std::nullopt, {});
    }
};
template <>
struct Sample<RIRavaRodidirov::Reports::RecordValue> {
    static RIRavaRodidirov::Reports::RecordValue make() {
        return {Sample<RIRavaRodidirov::Reports::SharedColumn>::make(), {}};
    }
};

template <class T>
decltype(auto) sample() {
    return Sample<T>::make();
}

template <class S>
S* road(S& service) {
    return &service;
}
template <class S>
S* road(const std::shared_ptr<S>& service) {
    return service.get();
}

inline std::string describe(const Base::Error& error) {
    const auto words = error ? error->localizedDescription() : std::string();
    return words.empty() ? std::string("an error") : words;
}

// The delegate of a call answered through it: its run's end is the answer,
// with the error the run last completed with. Kept for the program's life,
// as a screen would be.
inline std::shared_ptr<RIRavaRodidirov::FormOnUserInputResponseProtocol> probeResponder(
    std::function<void(std::string)> answer) {
    class Responder final : public RIRavaRodidirov::FormOnUserInputResponseProtocol {
    public:
        explicit Responder(std::function<void(std::string)> answer) : m_answer(std::move(answer)) {}
        void onUserInputStarted(const RIRavaRodidirov::FieldAccessPath&,
                                const std::optional<std::string>&) override {}
        void onUserInputCompleted(const RIRavaRodidirov::FieldAccessPath&, const std::optional<std::string>&,
                                  const Base::Error& error) override {
            m_error = error ? describe(error) : std::string();
        }
        void locationUpdationStarted(const RIRavaRodidirov::FieldAccessPath&) override {}
        void locationUpdationEnded(const RIRavaRodidirov::FieldAccessPath&) override {}
        void onUserInputUpdation(const RIRavaRodidirov::WorkFlowChangeSet&) override {}
        void onUserInputChainCompleted(const RIRavaRodidirov::FieldAccessPath&,
                                       const std::optional<std::string>&) override {
            m_answer(m_error);
        }
        std::optional<RIRavaRodidirov::Form> getUpdatedForm() override { return std::nullopt; }

    private:
        std::function<void(std::string)> m_answer;
        std::string m_error;
    };
    static std::vector<std::shared_ptr<Responder>> kept;
    return kept.emplace_back(std::make_shared<Responder>(std::move(answer)));
}

// Tells a probe's answer: empty for a value, else the error's words. One class per answered
// type, not one lambda per probe, keeps the generated probes cheap to compile.
template <class T>
struct TellAnswer {
    CallProbe::Answer answer;
    void operator()(const RIRavaRodidirov::Result<T>& result) const {
        answer(result ? std::string() : describe(result.error()));
    }
};
template <class T>
RIRavaRodidirov::CompletionHandler<T> tellAnswer(const CallProbe::Answer& answer) {
    return TellAnswer<T>{answer};
}

template <class T>
bool answerEmpty(FaultyCore& core, const std::string& call) {
    if constexpr (std::is_default_constructible_v<T> && std::is_copy_constructible_v<T>) {
        core.answerWith<T>(call, T{});
        return true;
    } else {
        return false;
    }
}

}  // namespace detail

inline std::vector<CallProbe> callProbes() {
    return detail::callProbes();
}

}  // namespace faults
