#pragma once
// What the tag editor asks of the screen that opened it. The AR screens
// adopt it; the editor itself sits in the pickers' sheet, in a folder above
// this one, so the screens see only this and open the editor through
// presentAnnotationEditor (ARTagEditing.h).

#include "RIRavaRodidirov/Form/FieldValues.h"

#include "UIKit/Geometry.h"

#include <memory>

namespace plexora {

class ARAddAnnotationController;
class ARTagNode;

class ARAddAnnotationControllerDelegate {
public:
    virtual ~ARAddAnnotationControllerDelegate();
    // Save: the screen adds the tag, or replaces the one with its identifier.
    virtual void update(const RIRavaRodidirov::ARTag& tag, ARAddAnnotationController& controller) = 0;
    // Once, as the editor of a new tag loads: a badge at the tag's point while
    // the editor is open. The editor holds it weakly and takes it out of the
    // scene when it goes.
    virtual std::shared_ptr<ARTagNode> addPlaceholder(const RIRavaRodidirov::ARTag& tag,
                                                      ARAddAnnotationController& controller) = 0;
    // The sheet's height changed; 0 once more when the editor goes.
    virtual void didChangeHeight(const RIRavaRodidirov::ARTag& tag, UIKit::CGFloat height,
                                 ARAddAnnotationController& controller) = 0;
};

}  // namespace plexora
