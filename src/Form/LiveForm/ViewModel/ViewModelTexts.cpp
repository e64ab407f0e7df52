/*
 * Looks up view-model texts through one shared provider guarded by a mutex, and writes invisible
 * characters as codes in quoted text. While a ViewModelTextPass lives, its thread reads texts from
 * that pass's own cache first. Passes nest through m_outer, so they must end in reverse order of
 * creation, on the thread that made them.
 */
#include "Form/LiveForm/ViewModel/ViewModelTexts.h"

#include <unicode/uchar.h>
#include <unicode/utf8.h>

#include <cstdio>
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
    // The provider is copied under the lock and called after its release, so a slow one holds up
    // no other thread and one that calls setViewModelTextProvider does not deadlock.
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
    // The first answer stays for the whole pass, even if another provider is installed meanwhile;
    // a nested pass starts with an empty cache.
    return pass->m_texts.emplace_back(std::string(key), viewModelProvidedText(key)).second;
}

void setViewModelTextProvider(LocalizedTextProvider p) {
    std::lock_guard lock(gMutex);
    provider() = std::move(p);
}

std::string quotedInMessage(std::string_view text) {
    const auto* bytes = reinterpret_cast<const uint8_t*>(text.data());
    const auto length = static_cast<int32_t>(text.size());
    std::string out;
    out.reserve(text.size());
    for (int32_t at = 0; at < length;) {
        const int32_t start = at;
        UChar32 c;
        // U8_NEXT moves at past the sequence it read and gives a negative c for ill-formed bytes,
        // which are then copied through unchanged.
        U8_NEXT(bytes, at, length, c);
        const auto kind = c < 0 ? U_UNASSIGNED : static_cast<UCharCategory>(u_charType(c));
        const bool unseen = kind == U_CONTROL_CHAR || kind == U_FORMAT_CHAR || kind == U_LINE_SEPARATOR ||
                            kind == U_PARAGRAPH_SEPARATOR || (kind == U_SPACE_SEPARATOR && c != ' ');
        if (c >= 0 && unseen) {
            char code[16];
            // A tab comes out as U+0009 in angle brackets; the longest code, U+10FFFF, takes 11
            // characters with its terminator.
            std::snprintf(code, sizeof code, "<U+%04X>", static_cast<unsigned>(c));
            out += code;
        } else {
            out.append(text.substr(static_cast<std::size_t>(start), static_cast<std::size_t>(at - start)));
        }
    }
    return out;
}

}  // namespace plexora
