#pragma once
// Keeps a form's displayed library in step with its complete library. Each
// shown section is a function of its complete section alone, so after a
// change only the sections whose complete or shown record changed since they
// were last made are made again; a section shown or hidden remakes all.

#include <optional>
#include <vector>

#include "Form/LiveForm/ViewModel/FormViewModelLibrary.h"

namespace plexora {

class DisplayedLibrary {
public:
    // Makes `shown` anew from `complete`.
    void remake(const FormViewModelLibrary& complete, FormViewModelLibrary& shown);
    // The same with `made`, the displayed library of `complete` made already.
    void remake(const FormViewModelLibrary& complete, FormViewModelLibrary made, FormViewModelLibrary& shown);
    // Brings `shown` up to date with `complete`.
    void refresh(const FormViewModelLibrary& complete, FormViewModelLibrary& shown);

private:
    // What one complete section was when its shown section was last made.
    // Holding the view models makes any later change copy them first, so
    // an unchanged section is told by the same view models.
    struct Made {
        SectionFieldViewModel from;
        std::optional<SectionFieldViewModel> shown;  // none while hidden
        std::size_t shownAt = 0;
    };
    std::vector<Made> m_made;
};

}  // namespace plexora
