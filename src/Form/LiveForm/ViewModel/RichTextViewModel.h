#pragma once
// Rich-text fields: the value is HTML, shown in a web view whose measured
// height sizes the row.

#include "Form/LiveForm/ViewModel/TextValueViewModel.h"
#include "RIRavaRodidirov/Forward.h"

namespace plexora {

class RichTextViewModel final : public ClonableViewModel<RichTextViewModel, TextValueViewModel> {
public:
    explicit RichTextViewModel(const RIRavaRodidirov::RichTextField& field);

    double webViewHeight = 0;  // 0 until measured
    RIRavaRodidirov::RichTextEditorProperties editorProperties;

    // The measured height plus 30 (40 with an error or help text); at least 30.
    double estimatedHeight(FormViewMode mode) const override;
};

}  // namespace plexora
