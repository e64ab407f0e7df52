#include "Form/LiveForm/ViewModel/ViewModelTexts.h"

#include <mutex>

namespace plexora {
namespace {
std::mutex gMutex;
LocalizedTextProvider& provider() {
    static LocalizedTextProvider p;
    return p;
}

thread_local ViewModelTextPass* tCurrentViewModelTextPass = nullptr;

std::string viewModelProvidedText(std::string_view key) {
    LocalizedTextProvider current;
    {
        std::lock_guard lock(gMutex);
        current = provider();
    }
    return current ? current(key) : std::string(key);
}
}  // namespace

ViewModelTextPass::ViewModelTextPass() : m_outer(tCurrentViewModelTextPass) {
    tCurrentViewModelTextPass = this;
}
ViewModelTextPass::~ViewModelTextPass() {
    tCurrentViewModelTextPass = m_outer;
}
ViewModelTextPass* ViewModelTextPass::current() {
    return tCurrentViewModelTextPass;
}

std::string viewModelText(std::string_view key) {
    ViewModelTextPass* pass = tCurrentViewModelTextPass;
    if (!pass) return viewModelProvidedText(key);
    for (const auto& [known, text] : pass->m_texts)
        if (known == key) return text;
    return pass->m_texts.emplace_back(std::string(key), viewModelProvidedText(key)).second;
}

void setViewModelTextProvider(LocalizedTextProvider p) {
    std::lock_guard lock(gMutex);
    provider() = std::move(p);
}

}  // namespace plexora
