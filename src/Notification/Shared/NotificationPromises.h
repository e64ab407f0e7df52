#pragma once
// A notification server call as a promise: the call starts on a global queue
// of background quality of service, and the core's answer settles the
// promise (whose continuations name their own queue) once, on the main
// queue, or the time-out error does when no answer comes in time.

#include "RIRavaRodidirov/CallGuard.h"
#include "RIRavaRodidirov/NotificationServices.h"

#include "Dispatch/DispatchQueue.h"
#include "Promise/Promise.h"

#include <memory>
#include <utility>

namespace plexora {

template <class T, class Call>
Promises::Promise<T> notificationServerCall(Call call) {
    return Promises::Promise<T>([&call](Promises::Resolver<T> resolver) {
        Dispatch::DispatchQueue::global(Dispatch::DispatchQoS::background)
            .async([call = std::move(call), resolver]() mutable {
                call(*RIRavaRodidirov::KQNotificationAPIService::shared(),
                     RIRavaRodidirov::guarded<T>([resolver](RIRavaRodidirov::Result<T> result) {
                         resolver.resolve(std::move(result));
                     }));
            });
    });
}

// The same for a write a person started: the write's own answer after the
// time-out's goes to `lateAnswer`, on the main queue, as it may have been made.
template <class T, class Call>
Promises::Promise<T> notificationServerWrite(Call call, RIRavaRodidirov::CompletionHandler<T> lateAnswer) {
    auto late = std::make_shared<RIRavaRodidirov::CompletionHandler<T>>(std::move(lateAnswer));
    return Promises::Promise<T>([&call, &late](Promises::Resolver<T> resolver) {
        Dispatch::DispatchQueue::global(Dispatch::DispatchQoS::background)
            .async([call = std::move(call), resolver, late]() mutable {
                auto answered = std::make_shared<bool>(false);
                call(*RIRavaRodidirov::KQNotificationAPIService::shared(),
                     RIRavaRodidirov::guardedWrite<T>(
                         [resolver, late, answered](RIRavaRodidirov::Result<T> result) {
                             if (!std::exchange(*answered, true)) return resolver.resolve(std::move(result));
                             if (*late) (*late)(std::move(result));
                         }));
            });
    });
}

}  // namespace plexora
