/*
 * Tracks one download for a value view, together with its spinner, and pairs the view's download
 * and preview taps. The tracked state is shared on the heap, and a ticket number in it tells a
 * current result from one begun before a rebind. The taps ask the owner's conditions through one
 * gesture delegate before they begin.
 */
#include "Report/ValueViews/ValueDownload.h"

#include "UIKit/UIActivityIndicatorView.h"
#include "UIKit/UIGestureRecognizer.h"
#include "UIKit/UIView.h"

namespace plexora {

ValueDownload::ValueDownload(std::shared_ptr<UIKit::UIActivityIndicatorView> spinner)
    : m_state(std::make_shared<State>()) {
    m_state->spinner = std::move(spinner);
}

void ValueDownload::rebind() {
    ++m_state->ticket;
    if (!m_state->running) return;
    m_state->running = false;
    m_state->spinner->stopAnimating();
}

void ValueDownload::begin() {
    m_state->spinner->startAnimating();
    m_state->running = true;
}

// If a download holds ticket 4, one rebind makes the current ticket 5, so settle(4) returns false
// and leaves the spinner alone, as it may by then belong to a newer download.
bool ValueDownload::State::settle(unsigned forTicket) {
    if (forTicket != ticket) return false;
    spinner->stopAnimating();
    return true;
}

class ValueTaps::Gate final : public UIKit::UIGestureRecognizerDelegate {
public:
    Gate(std::function<bool()> mayDownload, std::function<bool()> mayPreview)
        : m_mayDownload(std::move(mayDownload)), m_mayPreview(std::move(mayPreview)) {}
    // Recognizers are told apart by address, so the constructor of ValueTaps fills in both
    // pointers before it sets the delegate; an unknown recognizer is let through.
    bool gestureRecognizerShouldBegin(UIKit::UIGestureRecognizer& recognizer) override {
        if (&recognizer == download) return m_mayDownload();
        if (&recognizer == preview) return m_mayPreview();
        return true;
    }
    const UIKit::UIGestureRecognizer* download = nullptr;
    const UIKit::UIGestureRecognizer* preview = nullptr;

private:
    std::function<bool()> m_mayDownload;
    std::function<bool()> m_mayPreview;
};

ValueTaps::ValueTaps(UIKit::UIView& view, Tap download, Tap preview)
    : m_gate(std::make_shared<Gate>(std::move(download.mayBegin), std::move(preview.mayBegin))),
      m_download(std::make_shared<UIKit::UITapGestureRecognizer>(
          [action = std::move(download.action)](UIKit::UIGestureRecognizer&) { action(); })),
      m_preview(std::make_shared<UIKit::UITapGestureRecognizer>(
          [action = std::move(preview.action)](UIKit::UIGestureRecognizer&) { action(); })) {
    m_gate->download = m_download.get();
    m_gate->preview = m_preview.get();
    m_download->setDelegate(m_gate);
    m_preview->setDelegate(m_gate);
    view.addGestureRecognizer(m_download);
    view.addGestureRecognizer(m_preview);
}

ValueTaps::~ValueTaps() = default;

void ValueTaps::setEditing(bool editing) {
    m_download->setEnabled(!editing);
    m_preview->setEnabled(!editing);
}

}  // namespace plexora
