#include "RIRavaRodidirov/Form/FieldAccessPath.h"

namespace RIRavaRodidirov {
namespace {
const std::string kEmpty;

void combine(std::size_t& seed, const std::string& text) {
    seed ^= std::hash<std::string>{}(text) + 0x9e3779b97f4a7c15ULL + (seed << 6) + (seed >> 2);
}
}  // namespace

FieldAccessPath FieldAccessPath::field(std::string linkName) { return FieldAccessPath(Field{std::move(linkName)}); }

FieldAccessPath FieldAccessPath::subField(std::string fieldLinkName, std::string subFieldLinkName) {
    return FieldAccessPath(SubField{std::move(fieldLinkName), std::move(subFieldLinkName)});
}

FieldAccessPath FieldAccessPath::subFormField(std::string subFormLinkName, std::string entryId,
                                              std::string fieldLinkName) {
    return FieldAccessPath(SubFormField{std::move(subFormLinkName), std::move(entryId), std::move(fieldLinkName)});
}

FieldAccessPath FieldAccessPath::subFormSubField(std::string fieldLinkName, std::string subFormLinkName,
                                                 std::string entryId, std::string subFieldLinkName) {
    return FieldAccessPath(SubFormSubField{std::move(fieldLinkName), std::move(subFormLinkName),
                                           std::move(entryId), std::move(subFieldLinkName)});
}

const std::string& FieldAccessPath::fieldLinkName() const {
    return std::visit(
        [](const auto& v) -> const std::string& {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, Field>) return v.linkName;
            else return v.fieldLinkName;
        },
        m_value);
}

const std::string& FieldAccessPath::topLevelLinkName() const {
    switch (kind()) {
        case Kind::field: return asField()->linkName;
        case Kind::subField: return asSubField()->fieldLinkName;
        case Kind::subFormField: return asSubFormField()->subFormLinkName;
        case Kind::subFormSubField: return asSubFormSubField()->subFormLinkName;
    }
    return kEmpty;
}

std::string FieldAccessPath::getLinkNameForV2(const FieldAccessPath& path) {
    switch (path.kind()) {
        case Kind::field:
            return path.asField()->linkName;
        case Kind::subField:
            return path.asSubField()->fieldLinkName + "." + path.asSubField()->subFieldLinkName;
        case Kind::subFormField:
            return path.asSubFormField()->subFormLinkName + "." + path.asSubFormField()->fieldLinkName;
        case Kind::subFormSubField: {
            const auto* p = path.asSubFormSubField();
            return p->subFormLinkName + "." + p->fieldLinkName + "." + p->subFieldLinkName;
        }
    }
    return {};
}

const std::string& FieldAccessPath::subFormLinkName() const {
    if (auto p = asSubFormField()) return p->subFormLinkName;
    if (auto p = asSubFormSubField()) return p->subFormLinkName;
    return kEmpty;
}

const std::string& FieldAccessPath::entryId() const {
    if (auto p = asSubFormField()) return p->entryId;
    if (auto p = asSubFormSubField()) return p->entryId;
    return kEmpty;
}

const std::string& FieldAccessPath::subFieldLinkName() const {
    if (auto p = asSubField()) return p->subFieldLinkName;
    if (auto p = asSubFormSubField()) return p->subFieldLinkName;
    return kEmpty;
}

std::size_t FieldAccessPath::hash() const {
    std::size_t seed = m_value.index();
    std::visit(
        [&](const auto& v) {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, Field>) {
                combine(seed, v.linkName);
            } else if constexpr (std::is_same_v<T, SubField>) {
                combine(seed, v.fieldLinkName);
                combine(seed, v.subFieldLinkName);
            } else if constexpr (std::is_same_v<T, SubFormField>) {
                combine(seed, v.subFormLinkName);
                combine(seed, v.entryId);
                combine(seed, v.fieldLinkName);
            } else {
                combine(seed, v.fieldLinkName);
                combine(seed, v.subFormLinkName);
                combine(seed, v.entryId);
                combine(seed, v.subFieldLinkName);
            }
        },
        m_value);
    return seed;
}

}  // namespace RIRavaRodidirov
