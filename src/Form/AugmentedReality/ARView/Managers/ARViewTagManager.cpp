/*
 * Keeps a list of tags in step with the linked viewers and an undo history. Recorded changes go
 * through addTag, updateTag and removeTag: each alters the list, passes the change to the viewers
 * that still exist, then registers its opposite. Undoing runs that opposite through the same
 * methods, which register the reverse in turn, and this is what makes redo possible. Tags are
 * matched by id alone.
 */
#include "Form/AugmentedReality/ARView/Managers/ARViewTagManager.h"

#include "Base/WeakCallback.h"
#include "Form/AugmentedReality/ARView/ARObjectViewController.h"
#include "Form/AugmentedReality/ARView/ARViewDataSource.h"

#include <algorithm>
#include <charconv>
#include <limits>

namespace plexora {

ARViewTagManager::ARViewTagManager() = default;
ARViewTagManager::~ARViewTagManager() = default;

long ARViewTagManager::nextTagNumber() const {
    long largest = 0;
    bool any = false;
    for (const auto& tag : m_tags) {
        const auto& title = tag.title;
        // The digit test also keeps out signed titles such as "-5", which from_chars would accept.
        // Titles "3", "A7" and "12" give 13, and "007" counts as 7.
        if (title.empty() || title.find_first_not_of("0123456789") != std::string::npos) continue;
        long value = 0;
        const auto [end, error] = std::from_chars(title.data(), title.data() + title.size(), value);
        // A run of digits too large for a long ends in an error here and does not count.
        if (error != std::errc() || end != title.data() + title.size()) continue;
        largest = any ? std::max(largest, value) : value;
        any = true;
    }
    // The largest number an Int holds has no successor.
    if (any && largest == std::numeric_limits<long>::max()) return largest;
    return any ? largest + 1 : 1;
}

void ARViewTagManager::flush() {
    m_tags.clear();
    // The recorded actions hold copies of tags, so running one after the list is emptied could
    // bring an old tag back.
    m_undoManager.removeAllActions();
}

void ARViewTagManager::set(std::vector<RIRavaRodidirov::ARTag> tags) {
    m_tags = std::move(tags);
    auto viewer = objectViewController();
    auto session = trackingViewController();
    for (const auto& tag : m_tags) {
        if (viewer) viewer->addTag(tag);
        if (session) session->addTag(tag);
    }
}

void ARViewTagManager::undo() {
    if (!m_undoManager.canUndo()) return;
    // The recorded actions pass false for reload, so the footer is rebuilt once, below, after the
    // list has changed.
    m_undoManager.undo();
    reloadFooter();
}

void ARViewTagManager::redo() {
    if (!m_undoManager.canRedo()) return;
    m_undoManager.redo();
    reloadFooter();
}

bool ARViewTagManager::hasTag(const RIRavaRodidirov::ARTag& tag) const {
    return std::any_of(m_tags.begin(), m_tags.end(), [&](const auto& t) { return t.id == tag.id; });
}

void ARViewTagManager::saveTag(const RIRavaRodidirov::ARTag& tag, bool reload) {
    if (hasTag(tag))
        updateTag(tag, reload);
    else
        addTag(tag, reload);
}

void ARViewTagManager::reloadFooter() const {
    if (auto source = m_dataSource.lock()) source->reloadFooterButtons();
}

void ARViewTagManager::addTag(const RIRavaRodidirov::ARTag& tag, bool reload) {
    m_tags.push_back(tag);
    if (auto viewer = objectViewController()) viewer->addTag(tag);
    if (auto session = trackingViewController()) session->addTag(tag);
    // The undo manager is a member, so an action holding a strong pointer to this object would
    // keep it alive in a cycle.
    m_undoManager.registerUndo(
        Base::weakCallback(weak_from_this(), [tag](auto& self) { self.removeTag(tag, false); }));
    if (reload) reloadFooter();
}

void ARViewTagManager::updateTag(const RIRavaRodidirov::ARTag& tag, bool reload) {
    auto found = std::find_if(m_tags.begin(), m_tags.end(), [&](const auto& t) { return t.id == tag.id; });
    // Leaving before anything is registered keeps an unchanged save from becoming an empty undo
    // step.
    if (found == m_tags.end() || *found == tag) return;
    // Copied before the overwrite, because the undo action needs the old values.
    const auto previous = *found;
    *found = tag;
    if (auto viewer = objectViewController()) viewer->updateTag(tag);
    if (auto session = trackingViewController()) session->updateTag(tag);
    m_undoManager.registerUndo(
        Base::weakCallback(weak_from_this(), [previous](auto& self) { self.updateTag(previous, false); }));
    if (reload) reloadFooter();
}

void ARViewTagManager::removeTag(const RIRavaRodidirov::ARTag& tag, bool reload) {
    auto found = std::find_if(m_tags.begin(), m_tags.end(), [&](const auto& t) { return t.id == tag.id; });
    if (found == m_tags.end()) return;
    m_tags.erase(found);
    if (auto viewer = objectViewController()) viewer->removeTag(tag);
    if (auto session = trackingViewController()) session->removeTag(tag);
    m_undoManager.registerUndo(
        Base::weakCallback(weak_from_this(), [tag](auto& self) { self.addTag(tag, false); }));
    if (reload) reloadFooter();
}

}  // namespace plexora
