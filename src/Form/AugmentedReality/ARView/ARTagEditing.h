#pragma once
// What the three AR screens share about tags: the list of tag nodes on
// screen (matched to tags by identifier), the way in to the editor sheet
// anchored at a point of the scene view, the edit-or-remove menu, the
// turn of a model by a rotation gesture, and a tag's width on a model.

#include "RIRavaRodidirov/Form/FieldValues.h"
#include "UIKit/Forward.h"

#include "SceneKit/SCNNode.h"
#include "UIKit/Geometry.h"
#include "UIKit/UIAlertController.h"

#include <functional>
#include <memory>
#include <mutex>
#include <vector>

namespace plexora {

class ARAddAnnotationControllerDelegate;
class ARTagNode;

// The nodes are changed on the main thread; a renderer thread reads them
// through snapshot().
class ARTagNodeList {
public:
    // A node for the tag, a child of `parent` at the tag's point.
    std::shared_ptr<ARTagNode> add(const RIRavaRodidirov::ARTag& tag, UIKit::CGFloat width,
                                   SceneKit::SCNNode& parent);
    // The first node of a tag with the same identifier leaves the list and
    // the scene; false when there is none.
    bool remove(const RIRavaRodidirov::ARTag& tag);
    // The first node of a tag with the same identifier takes the tag and
    // moves to its point; none when there is none.
    ARTagNode* update(const RIRavaRodidirov::ARTag& tag);
    std::vector<std::shared_ptr<ARTagNode>> snapshot() const;
    // Forgets the nodes; they stay wherever they are in the scene.
    void clear();
    size_t size() const;

private:
    mutable std::mutex m_mutex;
    std::vector<std::shared_ptr<ARTagNode>> m_nodes;
};

SceneKit::SCNVector3 scenePosition(const RIRavaRodidirov::ARPosition& position);
RIRavaRodidirov::ARPosition arPosition(const SceneKit::SCNVector3& vector);

// What opening the editor asks: the tag (for a new one, not stored
// anywhere yet), who hears the edit, and the point of the reference view the
// sheet's pop-over points at.
struct ARAnnotationEditorRequest {
    RIRavaRodidirov::ARTag tag;
    bool isNew = false;
    std::weak_ptr<ARAddAnnotationControllerDelegate> delegate;
    std::shared_ptr<UIKit::UIView> referenceView;
    UIKit::CGPoint point;
};
using ARAnnotationEditorPresenter =
    std::function<void(UIKit::UIViewController& presenter, const ARAnnotationEditorRequest& request)>;

// The editor lives with the pickers' sheet it is shown in, above this
// folder; its folder installs how it opens at start-up (Modules/BuiltModules).
// An empty presenter takes it out again.
void installAnnotationEditor(ARAnnotationEditorPresenter presenter);
// The editor of a tag in its sheet, pointing at `point` of the reference
// view, presented by `presenter`. Nothing opens while no editor is installed.
void presentAnnotationEditor(UIKit::UIViewController& presenter, const RIRavaRodidirov::ARTag& tag, bool isNew,
                             std::weak_ptr<ARAddAnnotationControllerDelegate> delegate,
                             const std::shared_ptr<UIKit::UIView>& referenceView, UIKit::CGPoint point);

// Edit, remove (destructive) and cancel, in that order, with no title.
std::shared_ptr<UIKit::UIAlertController> tagMenu(UIKit::UIAlertControllerStyle style, std::function<void()> edit,
                                                  std::function<void()> remove);

// The y angle after a rotation step, kept above −π and at most π.
float turnedYAngle(float y, float rotation);

// The width of a tag on the model: about 1/17.5 of the model's width.
UIKit::CGFloat tagWidthOn(const SceneKit::SCNNode& model);

}  // namespace plexora
