#pragma once
// Which thread is the main one. The host's main thread runs RunLoop::main();
// the first thread that asks for RunLoop::main() is taken as main unless
// setMainThread() says otherwise (tests call it from their own thread).

namespace Foundation {

bool isMainThread();
// Makes the calling thread the main thread.
void setMainThread();

namespace detail {
// RunLoop::main() calls this: the calling thread becomes main if none is set.
void claimMainThreadIfUnset();
}  // namespace detail

}  // namespace Foundation
