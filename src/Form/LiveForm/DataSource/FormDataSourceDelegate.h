#pragma once
// What the form data source asks of its owner, the form presenter: the form
// screen's layout mode (the one requirement of the screen's FormViewDelegate,
// which the presenter adopts as well).

#include "Form/LiveForm/ViewModel/FormViewMode.h"

namespace plexora {

class FormDataSourceDelegate {
public:
    virtual ~FormDataSourceDelegate();
    virtual FormViewMode viewMode() const = 0;
};

}  // namespace plexora
