#include "Src/parser/ScriptSecrets.h"

#include <xercesc/framework/XMLErrorCodes.hpp>
#include <xercesc/util/RefHashTableOf.hpp>
#include <xercesc/util/XMLExceptMsgs.hpp>
#include <xercesc/util/XMLString.hpp>
#include <xercesc/util/XMLUni.hpp>
#include <xercesc/validators/datatype/DatatypeValidatorFactory.hpp>
#include <xercesc/validators/schema/ComplexTypeInfo.hpp>
#include <xercesc/validators/schema/SchemaAttDef.hpp>
#include <xercesc/validators/schema/SchemaElementDecl.hpp>
#include <xercesc/validators/schema/SchemaGrammar.hpp>
#include <xercesc/validators/schema/SchemaSymbols.hpp>
#include <xercesc/validators/schema/XercesAttGroupInfo.hpp>

#include "Src/parser/ScriptBytes.h"
#include "Src/vocabulary/Vocabulary.h"

using namespace xercesc;

namespace {
// Whether the attribute's name, with or without a prefix, is a secret's.
bool IsSecretName(VxStringView name) {
    const size_t colon = name.find(u':');
    if (colon != VxStringView::npos) name.remove_prefix(colon + 1);
    for (const VxString* secret : Vocab::SecretAttributeNames())
        if (name == *secret) return true;
    return false;
}

void AsPlainText(SchemaAttDef* def, DatatypeValidator* text) {
    if (!def || !def->getAttName() || !IsSecretName(VxStringView(def->getAttName()->getLocalPart()))) return;
    def->setDatatypeValidator(text);
    def->setType(XMLAttDef::Simple);
    // A script whose value differs from a fixed one would be told the value.
    if (def->getDefaultType() == XMLAttDef::Fixed) def->setDefaultType(XMLAttDef::Default);
    if (def->getDefaultType() == XMLAttDef::Required_And_Fixed) def->setDefaultType(XMLAttDef::Required);
}

void AsPlainText(ComplexTypeInfo* type, DatatypeValidator* text) {
    if (!type) return;
    XMLAttDefList& list = type->getAttDefList();
    for (XMLSize_t i = 0; i < list.getAttDefCount(); ++i)
        AsPlainText(static_cast<SchemaAttDef*>(&list.getAttDef(i)), text);
}

void AsPlainText(SchemaGrammar& schema) {
    DatatypeValidator* text = schema.getDatatypeRegistry()->getDatatypeValidator(SchemaSymbols::fgDT_STRING);
    if (!text) return;
    // Elements' own types, named types (which xsi:type may choose), global attributes (which
    // a wildcard may validate against) and attribute groups.
    RefHash3KeysIdPoolEnumerator<SchemaElementDecl> elements = schema.getElemEnumerator();
    while (elements.hasMoreElements()) AsPlainText(elements.nextElement().getComplexTypeInfo(), text);
    if (RefHashTableOf<ComplexTypeInfo>* types = schema.getComplexTypeRegistry()) {
        RefHashTableOfEnumerator<ComplexTypeInfo> type(types, false);
        while (type.hasMoreElements()) AsPlainText(&type.nextElement(), text);
    }
    if (RefHashTableOf<XMLAttDef>* attributes = schema.getAttributeDeclRegistry()) {
        RefHashTableOfEnumerator<XMLAttDef> attribute(attributes, false);
        while (attribute.hasMoreElements()) AsPlainText(static_cast<SchemaAttDef*>(&attribute.nextElement()), text);
    }
    if (RefHashTableOf<XercesAttGroupInfo>* groups = schema.getAttGroupInfoRegistry()) {
        RefHashTableOfEnumerator<XercesAttGroupInfo> group(groups, false);
        while (group.hasMoreElements()) {
            XercesAttGroupInfo& members = group.nextElement();
            for (XMLSize_t i = 0; i < members.attributeCount(); ++i) AsPlainText(members.attributeAt(i), text);
        }
    }
}
}  // namespace

void SecretsAsPlainText(XMLGrammarPool& pool) {
    RefHashTableOfEnumerator<Grammar> grammars = pool.getGrammarEnumerator();
    while (grammars.hasMoreElements()) {
        Grammar& grammar = grammars.nextElement();
        if (grammar.getGrammarType() == Grammar::SchemaGrammarType) AsPlainText(static_cast<SchemaGrammar&>(grammar));
    }
}

bool IsDecodingError(unsigned int code, const XMLCh* domain) {
    if (!XMLString::equals(domain, XMLUni::fgExceptDomain)) return false;
    switch (code) {
        case XMLExcepts::Trans_Unrepresentable:
        case XMLExcepts::Trans_BadSrcSeq:
        case XMLExcepts::Trans_BadSrcCP:
        case XMLExcepts::Trans_BadTrailingSurrogate: return true;
        default: return IsUtf8DecoderError(code);
    }
}

VxString MessageWithoutValues(unsigned int code, const XMLCh* domain, VxStringView text, VxStringView encoding) {
    // The bytes a decoder refuses may be a part of anything, and the reader decodes ahead of
    // where it reads: they are never shown.
    if (IsDecodingError(code, domain)) return u"invalid " + VxString(encoding) + u" byte sequence";
    if (!XMLString::equals(domain, XMLUni::fgXMLErrDomain)) return VxString(text);
    switch (code) {
        case XMLErrs::InvalidCharacterInAttrValue: {
            // "invalid character 0x1 in attribute value 'name'": the character goes where the
            // attribute is a secret's, or cannot be told.
            const size_t close = text.rfind(u'\'');
            const size_t open = close == VxStringView::npos || close == 0 ? close : text.rfind(u'\'', close - 1);
            if (open == VxStringView::npos) return u"invalid character in attribute value";
            const VxStringView name = text.substr(open + 1, close - open - 1);
            if (!IsSecretName(name)) return VxString(text);
            return u"invalid character in attribute value '" + VxString(name) + u"'";
        }
        // No script can declare an entity (a document type is refused), so an entity's name
        // tells nothing that the line does not; in an attribute value it may be a secret's.
        case XMLErrs::EntityNotFound: return u"reference to an undeclared entity";
        case XMLErrs::UnterminatedEntityRef: return u"unterminated entity reference";
        case XMLErrs::InvalidEntityRefName: return u"invalid entity reference name";
        case XMLErrs::NoUnparsedEntityRefs: return u"reference to an unparsed entity";
        case XMLErrs::RecursiveEntity: return u"recursive entity expansion";
        case XMLErrs::UnexpectedEOE: return u"unexpected end of an entity";
        case XMLErrs::BadDigitForRadix: return u"invalid digit in a character reference";
        default: return VxString(text);
    }
}
