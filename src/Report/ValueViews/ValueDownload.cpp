#include "Report/ValueViews/ValueDownload.h"

#include "UIKit/UIActivityIndicatorView.h"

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

bool ValueDownload::State::settle(unsigned forTicket) {
    if (forTicket != ticket) return false;
    spinner->stopAnimating();
    return true;
}

}  // namespace plexora
