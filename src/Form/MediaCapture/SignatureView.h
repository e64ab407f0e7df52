#pragma once
// The pad a signature is drawn on with a finger. Each drag is one smoothed
// stroke and each tap a dot; the live stroke is a shape layer that is baked
// into the pad's one transparent image when the gesture ends. A placeholder
// invites the user to sign: large and centred in the compact mode, small in
// a white strip under the pad in the regular mode.

#include "Form/LiveForm/ViewModel/FormViewMode.h"

#include "UIKit/Forward.h"
#include "UIKit/Geometry.h"
#include "UIKit/UIView.h"

#include <memory>
#include <optional>
#include <string>

namespace plexora {

class SignatureViewDelegate {
public:
    virtual ~SignatureViewDelegate();
    // The pad holds an image after a gesture.
    virtual void didUpdateSignature() = 0;
};

struct SignatureViewHelper {
    SignatureViewHelper() = delete;
    static std::shared_ptr<UIKit::CAShapeLayer> shapeLayer();
    static std::shared_ptr<UIKit::UILabel> placeHolderLabel();
    static std::shared_ptr<UIKit::UILabel> miniPlaceHolderLabel();
    static std::shared_ptr<UIKit::UIView> placeHolderSeparator();
};

class SignatureView final : public UIKit::UIView {
public:
    explicit SignatureView(FormViewMode viewMode);
    ~SignatureView() override;

    std::weak_ptr<SignatureViewDelegate> delegate;
    FormViewMode viewMode() const { return m_viewMode; }

    // What is drawn so far; none while the pad is empty.
    std::shared_ptr<UIKit::UIImage> signature() const;
    void clear();
    void reloadFont();

    void tap(UIKit::UIGestureRecognizer& recognizer);
    void pan(UIKit::UIGestureRecognizer& recognizer);

    // The parts a person sees.
    const std::shared_ptr<UIKit::UILabel>& placeHolderLabel() const { return m_placeHolderLabel; }
    const std::shared_ptr<UIKit::UILabel>& miniPlaceHolderLabel() const { return m_miniPlaceHolderLabel; }
    const std::shared_ptr<UIKit::UIImageView>& signatureImageView() const { return m_signatureView; }
    bool isStroking() const { return m_path != nullptr; }

    void draw(UIKit::CGRect rect) override;
    std::string className() const override { return "SignatureView"; }

private:
    void layOut();
    void beginStroke(UIKit::CGPoint point);
    void endStroke();
    void setImage();
    void reload();

    FormViewMode m_viewMode;
    std::shared_ptr<UIKit::UILabel> m_placeHolderLabel;
    std::shared_ptr<UIKit::UIImageView> m_signatureView;
    std::shared_ptr<UIKit::UILabel> m_miniPlaceHolderLabel;
    std::shared_ptr<UIKit::UIView> m_placeHolderView;
    std::shared_ptr<UIKit::UIView> m_placeHolderSeparator;
    std::shared_ptr<UIKit::CAShapeLayer> m_shapeLayer;
    std::unique_ptr<UIKit::UIBezierPath> m_path;
    UIKit::CGPoint m_previousPoint;
    UIKit::CGPoint m_previousMidPoint;
    std::shared_ptr<UIKit::UITapGestureRecognizer> m_tap;
    std::shared_ptr<UIKit::UIPanGestureRecognizer> m_pan;
};

}  // namespace plexora
