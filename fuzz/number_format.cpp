// Numbers in a field's server-given number format (grouping and decimal marks, decimal
// length) as the number fields show, edit and store them. Checked: a raw number shown and read
// back is a raw number again, and the editable text reads back as the raw number.
// The input: byte 0 the format, byte 1 the decimal length, then the raw value.
#include "support/FuzzInput.h"
#include "support/FuzzTarget.h"

#include "Form/LiveForm/ViewModel/NumberInput.h"

#include "RIRavaRodidirov/Form/CoreTypes.h"

#include "Foundation/NumberFormatter.h"

#include <string>

PLX_FUZZ_TARGET(number_format) {
    using namespace plexora;
    plxfuzz::FuzzInput in(input);
    const auto type = static_cast<RIRavaRodidirov::NumberFormatType>(in.byte() % 6);
    const int decimals = in.byte() % 12;
    const std::string raw(in.rest());
    if (raw.size() > 400) return;
    Foundation::NumberFormatter formatter;
    configureNumberFormatter(formatter, type, decimals);
    const auto style = NumberFormatStyle::of(type);
    const auto shown = formatRawNumber(formatter, raw);
    const auto back = rawNumber(shown, style);
    const auto editable = editableNumber(raw, style);
    (void)isNumericInput(raw, style.decimalSeparator);
    (void)completedRawNumber(raw);
    (void)formatter.number(raw);
    if (isRawNumber(raw)) {
        plxfuzz::check(isRawNumber(back) || back.empty(), "a shown number does not read back as a number");
        plxfuzz::check(rawNumber(editable, style) == raw, "an edited number reads back otherwise");
    }
}
