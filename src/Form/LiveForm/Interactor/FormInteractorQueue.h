#pragma once
// The one concurrent queue of the form engine, shared by every form
// interactor: writes of a form run on it as synchronous barrier blocks,
// consistent reads as plain synchronous blocks.

namespace Dispatch {
class DispatchQueue;
}

namespace plexora {

struct FormInteractorQueue {
    // "FormInteractorQueueMain", utility, concurrent; made on first use and
    // kept for the life of the process.
    static Dispatch::DispatchQueue& main();
};

}  // namespace plexora
