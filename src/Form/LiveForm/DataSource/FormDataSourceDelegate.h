#pragma once
// What the form data source asks of the screen around it: the layout mode.
// The form screen and its presenter adopt these; until they exist here, the
// data source and its tests code against this narrow form.

#include "Form/LiveForm/ViewModel/FormViewMode.h"

namespace plexora {

class FormViewDelegate {
public:
    virtual ~FormViewDelegate();
    virtual FormViewMode viewMode() const = 0;
};

// Adopted by the form presenter, which owns the data source.
class FormDataSourceDelegate : public FormViewDelegate {
public:
    ~FormDataSourceDelegate() override;
};

}  // namespace plexora
