#pragma once
// The annotation tags of the model in the viewer: their list, the number of
// the next tag, and every change recorded for undo and redo. Each change is
// mirrored in whichever viewer is linked (the object viewer or a tracking
// session), and the footer is rebuilt when the caller asks.

#include "RIRavaRodidirov/Form/FieldValues.h"

#include "Foundation/UndoManager.h"
#include "UIKit/Forward.h"

#include <memory>
#include <vector>

namespace plexora {

class ARObjectViewController;
class ARTrackingViewController;
class ARViewDataSource;

class ARViewTagManager : public std::enable_shared_from_this<ARViewTagManager> {
public:
    ARViewTagManager();
    ~ARViewTagManager();

    void setDataSource(std::weak_ptr<ARViewDataSource> dataSource) { m_dataSource = std::move(dataSource); }
    void setViewController(std::weak_ptr<UIKit::UIViewController> controller) {
        m_viewController = std::move(controller);
    }
    std::shared_ptr<ARObjectViewController> objectViewController() const {
        return m_objectViewController.lock();
    }
    void setObjectViewController(std::weak_ptr<ARObjectViewController> viewer) {
        m_objectViewController = std::move(viewer);
    }
    std::shared_ptr<ARTrackingViewController> trackingViewController() const {
        return m_trackingViewController.lock();
    }
    void setTrackingViewController(std::weak_ptr<ARTrackingViewController> session) {
        m_trackingViewController = std::move(session);
    }
    Foundation::UndoManager& undoManager() { return m_undoManager; }

    const std::vector<RIRavaRodidirov::ARTag>& tags() const { return m_tags; }
    // One more than the largest title made only of the digits 0–9; 1 when none.
    long nextTagNumber() const;
    // Empties the list and the undo history; the viewers are not told.
    void flush();
    // The stored tags of a freshly loaded model, shown in the linked viewer;
    // nothing recorded, the footer left as it is.
    void set(std::vector<RIRavaRodidirov::ARTag> tags);
    void undo();
    void redo();
    bool canUndo() const { return m_undoManager.canUndo(); }
    bool canRedo() const { return m_undoManager.canRedo(); }
    bool hasTag(const RIRavaRodidirov::ARTag& tag) const;
    void addTag(const RIRavaRodidirov::ARTag& tag, bool reload);
    // Ignored for an unknown identifier, and for a tag equal to the stored one.
    void updateTag(const RIRavaRodidirov::ARTag& tag, bool reload);
    void removeTag(const RIRavaRodidirov::ARTag& tag, bool reload);
    // The tag editor's answer: added when the identifier is new, else updated.
    void saveTag(const RIRavaRodidirov::ARTag& tag, bool reload);

private:
    void reloadFooter() const;

    std::weak_ptr<ARViewDataSource> m_dataSource;
    std::weak_ptr<UIKit::UIViewController> m_viewController;
    std::weak_ptr<ARObjectViewController> m_objectViewController;
    std::weak_ptr<ARTrackingViewController> m_trackingViewController;
    Foundation::UndoManager m_undoManager;
    std::vector<RIRavaRodidirov::ARTag> m_tags;
};

}  // namespace plexora
