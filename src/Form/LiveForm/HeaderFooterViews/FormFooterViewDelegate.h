#pragma once
// Where a pressed footer button goes: the form presenter, or the sub-form
// row editor's presenter.

namespace plexora {

class FormFooterView;
struct FormFooterButtonViewModel;

class FormFooterViewDelegate {
public:
    virtual ~FormFooterViewDelegate();
    virtual void footerView(FormFooterView& footerView, const FormFooterButtonViewModel& button) = 0;
};

}  // namespace plexora
