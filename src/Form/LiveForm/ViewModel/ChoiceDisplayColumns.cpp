/*
 * Describes a choice field's display fields as read-only report columns and search operators,
 * using fixed tables that map a kind or operator type to a place in the core's lists. The simple
 * pair, columns and operatorInfo, reads displayFields; the advanced pair reads
 * advancedLookupDisplayFields. In each pair the link name ties a column to its operators.
 */
#include "Form/LiveForm/ViewModel/ChoiceDisplayColumns.h"

#include <array>

#include "Form/LiveForm/ViewModel/ChoiceViewModelProtocol.h"

namespace plexora {

using namespace RIRavaRodidirov;

namespace {

// The column type code of each field kind, by kind position.
constexpr std::array<int, fieldTypeCount> kColumnTypeOfKind{
    0,  1,  2,  15, 3, 3, 5, 4, 28, 7,  13, 16, 16, 19, 19, 6,  12, 11, 10, 9,  14,
    0,  0,  0,  27, 17, 22, 0, 23, 24, 0, 8,  25, 26, 0,  0,  16, 20, 0,  30, 31,
};

// Operator places by integration display kind (0 to 3) and by advanced operator type (0 to 12).
constexpr std::array<int, 4> kIntegrationOperator{57, 56, 55, 57};
// The order differs from the enum's: type 3 maps to place 2, and type 12 to place 54.
constexpr std::array<int, 13> kAdvancedOperator{0, 1, 3, 2, 5, 4, 11, 12, 8, 9, 6, 7, 54};

// The result is dereferenced untested, so the tables may hold only places that searchOperatorAt
// knows. The same goes for columnTypeAt below.
SearchOperator operatorAt(int place) { return *searchOperatorAt(place); }

Column displayColumn(const std::string& linkName, const std::string& displayName, int typeCode) {
    return Column(linkName, displayName, *columnTypeAt(typeCode), ColumnProperty{}, std::nullopt, std::nullopt,
                  ColumnAccessType::readOnly);
}

}  // namespace

std::vector<Column> columns(const ChoiceViewModelProtocol& viewModel) {
    std::vector<Column> out;
    out.reserve(viewModel.displayFields.size());
    // Simple columns all get type code 0; the field's kind matters only to operatorInfo.
    for (const auto& field : viewModel.displayFields) out.push_back(displayColumn(field.linkName, field.displayName, 0));
    return out;
}

SearchOperatorInfo operatorInfo(const ChoiceViewModelProtocol& viewModel) {
    SearchOperatorInfo out;
    for (const auto& field : viewModel.displayFields) {
        // A kind outside 0 to 3 is searched like kind 0.
        bool known = field.kind >= 0 && static_cast<std::size_t>(field.kind) < kIntegrationOperator.size();
        // Kind 2 gives place 55, while kind 7 or -1 falls back to entry 0, place 57. When a link
        // name occurs twice, the later field wins.
        out.insert_or_assign(field.linkName,
                             std::vector{operatorAt(kIntegrationOperator[known ? static_cast<std::size_t>(field.kind) : 0])});
    }
    return out;
}

std::vector<Column> advancedDisplayFieldsColoumns(const ChoiceViewModelProtocol& viewModel) {
    std::vector<Column> out;
    out.reserve(viewModel.advancedLookupDisplayFields.size());
    for (const auto& field : viewModel.advancedLookupDisplayFields) {
        // The field type's position indexes the table directly, so the table must keep the order
        // of the kinds: position 3 gives code 15. Entries left off the end of the table would read
        // as 0.
        Column column = displayColumn(field.linkName, field.displayName,
                                      kColumnTypeOfKind[static_cast<std::size_t>(position(field.fieldType))]);
        column.hintText = field.firstText;
        out.push_back(std::move(column));
    }
    return out;
}

SearchOperatorInfo advancedDisplayFieldsOperatorInfo(const ChoiceViewModelProtocol& viewModel) {
    SearchOperatorInfo out;
    for (const auto& field : viewModel.advancedLookupDisplayFields) {
        std::vector<SearchOperator> operators;
        operators.reserve(field.fieldOperators.size());
        for (auto type : field.fieldOperators)
            operators.push_back(operatorAt(kAdvancedOperator[static_cast<std::size_t>(type)]));
        // A field without operators still gets an entry, with an empty list.
        out.insert_or_assign(field.linkName, std::move(operators));
    }
    return out;
}

}  // namespace plexora
