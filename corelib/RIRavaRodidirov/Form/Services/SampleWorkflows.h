#pragma once
// The sample server's own scripts for a form: the formulas that fill a field
// from others and the on-user-input rules that hide fields while another
// holds a value. The server keeps them (workflows/<form>.json of the sample
// application); the form the device holds only says which fields take part.
// What they answer for one edit is a change set, as a server's is.

#include "RIRavaRodidirov/Forward.h"

#include "Base/Error.h"
#include "Base/Expected.h"

#include <nlohmann/json_fwd.hpp>

#include <optional>
#include <string>
#include <vector>

namespace RIRavaRodidirov {

struct SampleFormula {
    enum class Operation { sum, product };
    std::string field;
    Operation operation = Operation::sum;
    std::vector<std::string> of;
    int decimalLength = 0;
};

// While `field` holds `equals` (a text, a choice's key, "true"/"false" for a
// decision) the fields named in `hide` are hidden; otherwise shown.
struct SampleRule {
    std::string field;
    std::string equals;
    std::vector<std::string> hide;
};

struct SampleWorkflows {
    std::vector<SampleFormula> formulas;
    std::vector<SampleRule> rules;

    // {"formulas": [{"field", "operation": "sum"|"product", "of": [names],
    // "decimalLength"}], "onUserInput": [{"field", "equals", "hide": [names]}]};
    // an error naming the member that cannot be read.
    static Base::Expected<SampleWorkflows, Base::Error> decode(const nlohmann::json& document,
                                                               const std::string& name);

    // What an edit of the top-level field `edited` makes the formulas that
    // read it answer on `form` (each formula field set to its result, empty
    // when an operand is not a number), and what it makes the rules on it
    // answer (their fields hidden or shown). None when nothing reads the
    // field; row fields take part in neither.
    std::optional<WorkFlowChangeSet> formulaChanges(const Form& form, const FieldAccessPath& edited) const;
    std::optional<WorkFlowChangeSet> ruleChanges(const Form& form, const FieldAccessPath& edited) const;
};

}  // namespace RIRavaRodidirov
