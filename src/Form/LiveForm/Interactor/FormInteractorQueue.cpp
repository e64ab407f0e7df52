#include "Form/LiveForm/Interactor/FormInteractorQueue.h"

#include "Dispatch/DispatchQueue.h"

namespace plexora {

Dispatch::DispatchQueue& FormInteractorQueue::main() {
    // Never released: interactors may still reach it while statics are torn down.
    static auto* queue = new std::shared_ptr<Dispatch::DispatchQueue>(
        Dispatch::DispatchQueue::create("FormInteractorQueueMain", Dispatch::DispatchQoS::utility,
                                        Dispatch::DispatchQueue::Attributes::concurrent));
    return **queue;
}

}  // namespace plexora
