/*
 * Sets up a rich text field's view model and estimates its cell height from the measured web view.
 */
#include "Form/LiveForm/ViewModel/RichTextViewModel.h"

#include <algorithm>
#include <cmath>

#include "RIRavaRodidirov/Form/Fields.h"

namespace plexora {

RichTextViewModel::RichTextViewModel(const RIRavaRodidirov::RichTextField& field)
    : ClonableViewModel(field, field.value.value), editorProperties(field.editorProperties) {}

double RichTextViewModel::estimatedHeight(FormViewMode) const {
    // A NaN would pass through std::max unchanged, so non-finite measurements count as 0. A
    // measured 100 with help text gives 140.
    double measured = std::isfinite(webViewHeight) ? webViewHeight : 0;
    double height = measured + 30 + (showsErrorOrHelpText(fieldBase) ? 10 : 0);
    return std::max(height, 30.0);
}

}  // namespace plexora
