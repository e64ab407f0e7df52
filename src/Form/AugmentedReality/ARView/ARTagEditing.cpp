/*
 * Keeps the tag nodes of an AR screen in step with their tags, and supplies the menu, the way into
 * the editor and the arithmetic for angles and sizes. A node is added once, and later updates and
 * removals find it by the tag's id. The mutex guards the list alone; the nodes themselves are
 * changed outside it. The editor is reached through one shared function, which has to be installed
 * before a tag can be edited.
 */
#include "Form/AugmentedReality/ARView/ARTagEditing.h"

#include "Form/AugmentedReality/ARView/ARAddAnnotationControllerDelegate.h"
#include "Form/AugmentedReality/ARView/Views/ARTagNode.h"
#include "Utilities/Translator.h"

#include "RIRavaRodidirov/Plexora.h"

#include <algorithm>
#include <cmath>

namespace plexora {

std::shared_ptr<ARTagNode> ARTagNodeList::add(const RIRavaRodidirov::ARTag& tag, UIKit::CGFloat width,
                                              SceneKit::SCNNode& parent) {
    auto node = std::make_shared<ARTagNode>(tag, width);
    parent.addChildNode(node);
    {
        std::lock_guard lock(m_mutex);
        m_nodes.push_back(node);
    }
    node->setPosition(scenePosition(tag.geometry().position));
    return node;
}

bool ARTagNodeList::remove(const RIRavaRodidirov::ARTag& tag) {
    // This copy of the pointer keeps the node alive after it leaves the list, so it can be taken
    // out of the scene once the lock is released.
    std::shared_ptr<ARTagNode> node;
    {
        std::lock_guard lock(m_mutex);
        auto found = std::find_if(m_nodes.begin(), m_nodes.end(),
                                  [&](const auto& n) { return n->tag() && n->tag()->id == tag.id; });
        if (found == m_nodes.end()) return false;
        node = *found;
        m_nodes.erase(found);
    }
    node->removeFromParentNode();
    return true;
}

ARTagNode* ARTagNodeList::update(const RIRavaRodidirov::ARTag& tag) {
    ARTagNode* node = nullptr;
    {
        std::lock_guard lock(m_mutex);
        // Nodes that carry no tag are skipped, never matched.
        auto found = std::find_if(m_nodes.begin(), m_nodes.end(),
                                  [&](const auto& n) { return n->tag() && n->tag()->id == tag.id; });
        if (found == m_nodes.end()) return nullptr;
        node = found->get();
    }
    node->setTag(tag);
    node->setPosition(scenePosition(tag.geometry().position));
    return node;
}

std::vector<std::shared_ptr<ARTagNode>> ARTagNodeList::snapshot() const {
    // The copy shares ownership, so a renderer can walk it without the lock even if a node is
    // removed meanwhile.
    std::lock_guard lock(m_mutex);
    return m_nodes;
}

void ARTagNodeList::clear() {
    std::lock_guard lock(m_mutex);
    m_nodes.clear();
}

size_t ARTagNodeList::size() const {
    std::lock_guard lock(m_mutex);
    return m_nodes.size();
}

SceneKit::SCNVector3 scenePosition(const RIRavaRodidirov::ARPosition& position) {
    // Scene coordinates are single precision, so a stored position that passes through here and
    // arPosition() comes back rounded: 0.1 returns as about 0.1000000015.
    return {float(position.x), float(position.y), float(position.z)};
}

RIRavaRodidirov::ARPosition arPosition(const SceneKit::SCNVector3& vector) {
    return {double(vector.x), double(vector.y), double(vector.z)};
}

ARAddAnnotationControllerDelegate::~ARAddAnnotationControllerDelegate() = default;

namespace {
ARAnnotationEditorPresenter& annotationEditorPresenter() {
    // Built on first call, so an install during start-up works whatever the order in which source
    // files are initialised. A later install replaces the earlier one.
    static ARAnnotationEditorPresenter presenter;
    return presenter;
}
}  // namespace

void installAnnotationEditor(ARAnnotationEditorPresenter presenter) {
    annotationEditorPresenter() = std::move(presenter);
}

void presentAnnotationEditor(UIKit::UIViewController& presenter, const RIRavaRodidirov::ARTag& tag, bool isNew,
                             std::weak_ptr<ARAddAnnotationControllerDelegate> delegate,
                             const std::shared_ptr<UIKit::UIView>& referenceView, UIKit::CGPoint point) {
    const auto& present = annotationEditorPresenter();
    if (!present) {
        RIRavaRodidirov::printOnDebug("No annotation editor is installed; tag " + tag.id + " stays as it is");
        return;
    }
    present(presenter, {tag, isNew, std::move(delegate), referenceView, point});
}

std::shared_ptr<UIKit::UIAlertController> tagMenu(UIKit::UIAlertControllerStyle style, std::function<void()> edit,
                                                  std::function<void()> remove) {
    // The actions own both callbacks and whatever those capture. Neither may be empty, since
    // calling an empty std::function throws; cancel runs neither.
    auto alert = std::make_shared<UIKit::UIAlertController>(std::nullopt, std::nullopt, style);
    alert->addAction(UIKit::UIAlertAction::make(KQLocalizedString("ui.label.edit"),
                                                UIKit::UIAlertActionStyle::default_,
                                                [edit = std::move(edit)](UIKit::UIAlertAction&) { edit(); }));
    alert->addAction(UIKit::UIAlertAction::make(KQLocalizedString("ui.label.remove"),
                                                UIKit::UIAlertActionStyle::destructive,
                                                [remove = std::move(remove)](UIKit::UIAlertAction&) { remove(); }));
    alert->addAction(UIKit::UIAlertAction::make(KQLocalizedString("ui.label.cancel"),
                                                UIKit::UIAlertActionStyle::cancel, [](UIKit::UIAlertAction&) {}));
    return alert;
}

float turnedYAngle(float y, float rotation) {
    // The single-precision values the angle has always been wrapped with.
    constexpr float twoPi = 6.283185F, pi = 3.1415925F;
    // A positive rotation lowers the angle. The two remainders bring any finite value into one
    // turn from 0, and the upper half is then shifted down: y = 3 with rotation −1 gives 4, which
    // becomes about −2.283.
    float a = std::fmod(y - rotation, twoPi);
    a = std::fmod(a + twoPi, twoPi);
    if (a > pi) a -= twoPi;
    return a;
}

UIKit::CGFloat tagWidthOn(const SceneKit::SCNNode& model) {
    const auto box = model.boundingBox();
    // Only the ratio of the two constants matters: a model 0.35 wide gets a tag 0.02 wide. The box
    // is in the model's own space, so the model's scale does not enter; a tag hung under the model
    // is scaled along with it.
    return double(box.max.x - box.min.x) / 0.0926041667 * 0.0052916667;
}

}  // namespace plexora
