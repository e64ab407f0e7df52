#pragma once
// How the form engine takes the core's answers: on the main queue whatever
// thread the core answers on, with the rows deleted on the device kept out
// of a form the core sends back whole, and what it fetched for one field
// written into that field's definition.

#include "RIRavaRodidirov/Form/Form.h"
#include "RIRavaRodidirov/Form/SubFormField.h"
#include "RIRavaRodidirov/Services.h"

#include "Dispatch/DispatchQueue.h"
#include "Foundation/Thread.h"

#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace plexora {

// A completion for the core that runs `handler` on the main queue: at once
// when the core answers there, else posted to it.
template <class T, class Handler>
RIRavaRodidirov::CompletionHandler<T> onMainQueue(Handler handler) {
    return [handler = std::move(handler)](RIRavaRodidirov::Result<T> result) mutable {
        if (Foundation::isMainThread()) {
            handler(std::move(result));
            return;
        }
        auto shared = std::make_shared<Handler>(std::move(handler));
        Dispatch::DispatchQueue::main().async(
            [shared, result = std::move(result)]() mutable { (*shared)(std::move(result)); });
    };
}

// Keeps only the rows of a sub-form that `keep` accepts, in one pass; the
// answer is the entry ids of the rows it dropped.
std::vector<std::string> keepRows(
    RIRavaRodidirov::SubFormField& rows,
    const std::function<bool(std::size_t row, const RIRavaRodidirov::SubFormEntry&)>& keep);

// The form without the sub-form rows deleted on the device (keyed by entry id).
RIRavaRodidirov::Form withoutDeletedRows(RIRavaRodidirov::Form form,
                                         const std::unordered_map<std::string, std::string>& deletedRows);

// Replaces the definition of the field a path names, the form's own or a
// sub-form's (its rows are not touched), with what `changed` makes of it; a
// null answer, or a path naming no such field, leaves the form as it was.
// The answer is the new definition, or null.
RIRavaRodidirov::FieldPtr replaceFieldDefinition(
    RIRavaRodidirov::Form& form, const RIRavaRodidirov::FieldAccessPath& path,
    const std::function<RIRavaRodidirov::FieldPtr(const RIRavaRodidirov::FieldProtocol&)>& changed);

}  // namespace plexora
