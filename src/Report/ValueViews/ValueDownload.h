#pragma once
// The download behind one value view: a ticket per bound value, so a result
// that arrives after a reused view took another value is dropped, and the
// spinner that turns while a download is under way; and the view's taps
// that start the download and show what came.

#include "Base/Error.h"
#include "Promise/Promise.h"
#include "UIKit/Forward.h"

#include <functional>
#include <memory>
#include <utility>

namespace plexora {

class ValueDownload {
public:
    explicit ValueDownload(std::shared_ptr<UIKit::UIActivityIndicatorView> spinner);

    bool running() const { return m_state->running; }
    // The view took another value: a running download no longer counts.
    void rebind();
    // Marks a download under way and starts the spinner.
    void begin();

    // Runs `done` or `failed` with the spinner stopped, only while the view
    // still holds the value the download was made for; the download counts
    // as running until the handler returns.
    template <class T, class Done, class Failed>
    void track(Promises::Promise<T> promise, Done done, Failed failed) {
        auto state = m_state;
        const auto ticket = state->ticket;
        promise
            .then([state, ticket, done = std::move(done)](const T& value) {
                if (!state->settle(ticket)) return;
                done(value);
                state->running = false;
            })
            .catch_([state, ticket, failed = std::move(failed)](const Base::Error& error) {
                if (!state->settle(ticket)) return;
                failed(error);
                state->running = false;
            });
    }

private:
    struct State {
        std::shared_ptr<UIKit::UIActivityIndicatorView> spinner;
        unsigned ticket = 0;
        bool running = false;
        // False for a stale ticket; otherwise stops the spinner.
        bool settle(unsigned forTicket);
    };
    std::shared_ptr<State> m_state;
};

// A value view's two taps, one downloading its value and one previewing it,
// added to the view: each begins only while its own test passes, and
// neither while the view is edited.
class ValueTaps {
public:
    struct Tap {
        std::function<void()> action;
        std::function<bool()> mayBegin;
    };
    ValueTaps(UIKit::UIView& view, Tap download, Tap preview);
    ~ValueTaps();

    UIKit::UITapGestureRecognizer& download() const { return *m_download; }
    UIKit::UITapGestureRecognizer& preview() const { return *m_preview; }
    void setEditing(bool editing);

private:
    class Gate;
    std::shared_ptr<Gate> m_gate;
    std::shared_ptr<UIKit::UITapGestureRecognizer> m_download;
    std::shared_ptr<UIKit::UITapGestureRecognizer> m_preview;
};

}  // namespace plexora
