// A form's server scripts (workflows/<form>.json) through the answers to an
// edit of each of the form's fields: its formulas and its on-user-input rules.
#include "support/FuzzTarget.h"
#include "support/SampleBackend.h"

#include "RIRavaRodidirov/Form/FieldAccessPath.h"
#include "RIRavaRodidirov/Form/FormDocument.h"
#include "RIRavaRodidirov/Form/Services/SampleWorkflows.h"
#include "RIRavaRodidirov/Form/WorkFlowChangeSet.h"

#include <fstream>
#include <iterator>

// Holds the form fixed and varies only its scripts: the input takes the place of the workflows
// document, while the form definition is the sample's own. The path of each field then goes to
// both the formula and the rule calls, and the change sets that come back are checked for matching
// sizes.
PLX_FUZZ_TARGET(form_workflows) {
    using namespace RIRavaRodidirov;
    plxfuzz::SampleDocumentInPlace document("apps/plexora_demo/field_catalog/workflows/order_form.json",
                                            input);
    const auto backend = plxfuzz::freshSampleBackend();
    const auto workflows = backend->formWorkflows("plexora_demo", "field_catalog", "order_form");
    // An input that yields no workflows ends the run here, before the form file is opened.
    if (!workflows) return;
    std::ifstream in(plxfuzz::sampleFolder() / "apps/plexora_demo/field_catalog/forms/order_form.json");
    const std::string definition{std::istreambuf_iterator<char>(in), {}};
    const auto form = FormDocument::parse(definition);
    plxfuzz::check(form.hasValue(), "the sample form does not read");
    if (!form) return;
    for (std::size_t i = 0; i < form->fieldCount(); ++i) {
        const auto path = FieldAccessPath::field(form->field(i)->linkName());
        // Both calls finish before the first result is checked, and an empty result is skipped. A
        // form with 3 fields makes 6 calls.
        for (const auto& change :
             {workflows->formulaChanges(*form, path), workflows->ruleChanges(*form, path)})
            if (change)
                plxfuzz::check(change->taskType().size() == change->entryCount(), "a task lost its field");
    }
}
