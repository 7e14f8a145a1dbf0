// The elements of variables and of the initialisation blocks that set them.
#include "Src/elements/VariableElements.h"

#include "Src/vocabulary/TypeIds.h"

using namespace TypeIds;
using namespace Vocab;

namespace {
using B = ASessionVariableBlock;

// The base time: left out when it is the default date, which is what an absent attribute
// reads as, so that the date left out comes back.
class BaseTimeAttribute : public DateAttribute<B, decltype(&B::GetBaseTime), decltype(&B::SetBaseTime)> {
public:
    BaseTimeAttribute() : DateAttribute(kAttrBaseTime, &B::GetBaseTime, &B::SetBaseTime) {}
    void Write(ElementWriter& out, const B& o) const override {
        if (o.GetBaseTime() != QuorvexGenerator::DefaultDate())
            out.Attribute(kAttrBaseTime, DateToText(o.GetBaseTime()));
    }
    AttrValue Default() const override { return QuorvexGenerator::DefaultDate(); }
};
}  // namespace

const ElementSpec<ARpVariable>& VariableElement() {
    using V = ARpVariable;
    static const ElementSpec<V> spec{
        .attributes =
            {
                // Written as a signed 32-bit number, so read as one.
                Number<V, int32_t>(kAttrSecurityMask, &V::GetSecurityMask, &V::SetSecurityMask, 1, 1),
                Bool<V>(kAttrIsSessionVar, &V::IsSessionVar, &V::SetSessionVar, BoolStyle::kOnlyTrue, false),
            },
        .children = {Expression<V>(&V::GetExpression, &V::SetExpression, kExprPhysical)},
    };
    return spec;
}

const ElementSpec<ASessionVariableBlock>& InitBlockElement() {
    static const ElementSpec<B> spec{
        // isDeferredExecution is accepted and has no effect, so the table leaves it out.
        .attributes =
            {
                Bool<B>(kAttrIsSessionVar, &B::IsSessionVar, &B::SetSessionVar, BoolStyle::kOnlyTrue, false),
                Bool<B>(kAttrIsRowWiseInit, &B::IsRowWiseInit, &B::SetRowWiseInit, BoolStyle::kOnlyTrue, false),
                // Left out when set: the schema's default brings it back.
                Bool<B>(kAttrIsRowWiseCacheEnabled, &B::IsRowWiseCacheEnabled, &B::SetRowWiseCacheEnabled,
                        BoolStyle::kOnlyFalse, false),
                Bool<B>(kAttrIsSuccRequired, &B::IsSuccRequired, &B::SetSuccRequired, BoolStyle::kOnlyTrue, false),
                Bool<B>(kAttrIsEnabled, &B::IsEnabled, &B::SetEnabled, BoolStyle::kOnlyFalse, true),
                Number<B, uint32_t>(kAttrRefreshPeriod, &B::GetRefreshPeriod, &B::SetRefreshPeriod, 0u, 0u),
                std::make_shared<BaseTimeAttribute>(),
            },
        .children =
            {
                BareRef<B>(kConnectionPool, &B::GetConnectionPool, &B::SetConnectionPool),
                DbMap<B>(&B::GetDbSpecificStrings, &B::SetDbSpecificStrings),
                RefList<B>(kElemPredecessors, &B::GetPredecessors, AnyAs(kInitBlock)),
                RefList<B>(kElemVariables, &B::GetVariables, AnyAs(kVariable)),
                TextBlock<B>(kElemInitString, &B::GetInitString, &B::SetInitString),
                RefList<B>(kElemLDAPServers, &B::GetLDAPServers, AnyAs(kLdapServer)),
            },
    };
    return spec;
}
