/*
 * Walks a pool's grammars and forces Xerces-C to build now what it would otherwise build on first
 * use. SharingPreparer is fed in two stages: Add calls collect complex types and datatype
 * validators reached from elements, complex types, attribute declarations and attribute groups.
 * Prepare then builds each complex type's content models and drains the validator worklist,
 * following base, list item and union member validators. PrepareProgram walks each pattern's
 * operation graph and builds every range's character map. All Add calls must come before the one
 * Prepare call.
 */
#include "Src/parser/SchemaSharing.h"

#include <unordered_set>
#include <vector>

#include <xercesc/util/RefHashTableOf.hpp>
#include <xercesc/util/regx/Op.hpp>
#include <xercesc/util/regx/RangeToken.hpp>
#include <xercesc/util/regx/RegularExpression.hpp>
#include <xercesc/validators/datatype/DatatypeValidatorFactory.hpp>
#include <xercesc/validators/datatype/ListDatatypeValidator.hpp>
#include <xercesc/validators/datatype/UnionDatatypeValidator.hpp>
#include <xercesc/validators/schema/ComplexTypeInfo.hpp>
#include <xercesc/validators/schema/SchemaAttDef.hpp>
#include <xercesc/validators/schema/SchemaElementDecl.hpp>
#include <xercesc/validators/schema/SchemaGrammar.hpp>
#include <xercesc/validators/schema/XercesAttGroupInfo.hpp>

using namespace xercesc;

namespace {
// The compiled program of a pattern, which Xerces-C keeps to itself.
struct PatternProgram : RegularExpression {
    // Naming the protected member through a derived class is what C++ access rules allow; no
    // PatternProgram object is ever made, only the pointer to member is applied to a
    // RegularExpression.
    static const Op* Of(const RegularExpression& pattern) { return pattern.*(&PatternProgram::fOperations); }
};
// A type's own pattern facet, if it has one.
struct TypePattern : DatatypeValidator {
    // Calls the protected getRegex the same way, through a member pointer named by the derived
    // class.
    static const RegularExpression* Of(const DatatypeValidator& type) { return (type.*(&TypePattern::getRegex))(); }
};

// Every operation of a program: its operations link in cycles (a closure's body leads back
// to the closure).
void PrepareProgram(const Op* first) {
    // The seen set ends the cycles: a closure's child runs on to an operation whose next is the
    // closure again, and that second visit is skipped.
    std::unordered_set<const Op*> seen;
    std::vector<const Op*> due{first};
    while (!due.empty()) {
        const Op* op = due.back();
        due.pop_back();
        // A null entry is the end of a chain or a missing child, and is dropped here rather than
        // at each push.
        if (!op || !seen.insert(op).second) continue;
        due.push_back(op->getNextOp());
        switch (op->getOpType()) {
            case Op::O_RANGE:
            case Op::O_NRANGE:
                // Building the map now means later matches only read it, so threads sharing the
                // pool never see it half built.
                if (const Token* token = op->getToken())
                    const_cast<RangeToken*>(static_cast<const RangeToken*>(token))->createMap();
                break;
            case Op::O_UNION:
                // Each alternative of a union is a separate chain that the next-operation links do
                // not reach.
                for (XMLSize_t i = 0; i < op->getSize(); ++i) due.push_back(op->elementAt(i));
                break;
            case Op::O_CLOSURE:
            case Op::O_NONGREEDYCLOSURE:
            case Op::O_QUESTION:
            case Op::O_NONGREEDYQUESTION:
            // These operations wrap one body, reached only through their child.
            case Op::O_CAPTURE: due.push_back(op->getChild()); break;
            default: break;
        }
    }
}

// The types of a grammar and the validators they build on, each once.
class SharingPreparer {
public:
    // Duplicates are allowed in the worklist; Prepare drops a validator already handled.
    void Add(DatatypeValidator* validator) {
        if (validator) m_due.push_back(validator);
    }
    void Add(SchemaAttDef* attribute) {
        if (attribute) Add(attribute->getDatatypeValidator());
    }
    void Add(ComplexTypeInfo* type) {
        // Complex types are deduplicated here, so a type shared by many elements has its attribute
        // list walked only once.
        if (!type || !m_types.insert(type).second) return;
        Add(type->getDatatypeValidator());
        XMLAttDefList& list = type->getAttDefList();
        // Only schema grammars reach this point, so their attribute definitions are taken as
        // SchemaAttDef.
        for (XMLSize_t i = 0; i < list.getAttDefCount(); ++i) Add(static_cast<SchemaAttDef*>(&list.getAttDef(i)));
    }
    void Add(RefHashTableOf<DatatypeValidator>* validators) {
        if (!validators) return;
        // The false tells the enumerator not to adopt the table, which stays with its owner.
        RefHashTableOfEnumerator<DatatypeValidator> validator(validators, false);
        while (validator.hasMoreElements()) Add(&validator.nextElement());
    }
    void Add(SchemaGrammar& schema) {
        if (DatatypeValidatorFactory* registry = schema.getDatatypeRegistry())
            Add(registry->getUserDefinedRegistry());
        // An element may carry a simple type's validator, a complex type, or both.
        RefHash3KeysIdPoolEnumerator<SchemaElementDecl> elements = schema.getElemEnumerator();
        while (elements.hasMoreElements()) {
            SchemaElementDecl& element = elements.nextElement();
            Add(element.getDatatypeValidator());
            Add(element.getComplexTypeInfo());
        }
        if (RefHashTableOf<ComplexTypeInfo>* types = schema.getComplexTypeRegistry()) {
            RefHashTableOfEnumerator<ComplexTypeInfo> type(types, false);
            while (type.hasMoreElements()) Add(&type.nextElement());
        }
        if (RefHashTableOf<XMLAttDef>* attributes = schema.getAttributeDeclRegistry()) {
            RefHashTableOfEnumerator<XMLAttDef> attribute(attributes, false);
            while (attribute.hasMoreElements()) Add(static_cast<SchemaAttDef*>(&attribute.nextElement()));
        }
        if (RefHashTableOf<XercesAttGroupInfo>* groups = schema.getAttGroupInfoRegistry()) {
            RefHashTableOfEnumerator<XercesAttGroupInfo> group(groups, false);
            while (group.hasMoreElements()) {
                XercesAttGroupInfo& members = group.nextElement();
                for (XMLSize_t i = 0; i < members.attributeCount(); ++i) Add(members.attributeAt(i));
            }
        }
    }

    void Prepare() {
        for (ComplexTypeInfo* type : m_types) {
            type->getContentModel();
            // Both models are built lazily by their getters; calling each once here stores them
            // before sharing.
            type->getFormattedContentModel();  // for messages about unexpected elements
        }
        while (!m_due.empty()) {
            DatatypeValidator* validator = m_due.back();
            m_due.pop_back();
            // Validators reached by several paths, such as a common base, are prepared once.
            if (!m_seen.insert(validator).second) continue;
            if (const RegularExpression* pattern = TypePattern::Of(*validator)) PrepareProgram(PatternProgram::Of(*pattern));
            // A derived type's value is also checked against its base's facets, so the base's
            // pattern must be ready too.
            Add(validator->getBaseValidator());
            if (validator->getType() == DatatypeValidator::List)
                Add(static_cast<ListDatatypeValidator*>(validator)->getItemTypeDTV());
            if (validator->getType() == DatatypeValidator::Union)
                if (RefVectorOf<DatatypeValidator>* members =
                        static_cast<UnionDatatypeValidator*>(validator)->getMemberTypeValidators())
                    for (XMLSize_t i = 0; i < members->size(); ++i) Add(members->elementAt(i));
        }
    }

private:
    // Validators still to visit, possibly repeated.
    std::vector<DatatypeValidator*> m_due;
    std::unordered_set<const DatatypeValidator*> m_seen;
    std::unordered_set<ComplexTypeInfo*> m_types;
};
}  // namespace

// The built-in registry comes first because its patterns' character classes are used by every
// pool's validation. Grammars other than schema grammars are skipped.
void PrepareToShare(XMLGrammarPool& pool) {
    SharingPreparer preparer;
    preparer.Add(DatatypeValidatorFactory::getBuiltInRegistry());
    RefHashTableOfEnumerator<Grammar> grammars = pool.getGrammarEnumerator();
    while (grammars.hasMoreElements()) {
        Grammar& grammar = grammars.nextElement();
        if (grammar.getGrammarType() == Grammar::SchemaGrammarType) preparer.Add(static_cast<SchemaGrammar&>(grammar));
    }
    preparer.Prepare();
}
