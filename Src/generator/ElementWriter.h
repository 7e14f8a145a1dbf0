#pragma once
// The pen that element tables write with: the generator's shared writers, offered to the
// per-class tables without opening the generator to everyone.
#include "Src/generator/QuorvexGenerator.h"

class ElementWriter {
public:
    explicit ElementWriter(QuorvexGenerator& generator) : m_g(generator) {}

    void Text(const VxString& text) { m_g.Print(text); }
    void Attribute(const VxString& name, const VxString& value) { m_g.PrintAttribute(name, value); }
    void OpenTag(const Ref<ARpObject>& object) { m_g.GenerateGenericOpenTag(object); }
    void EndOpenTag() { m_g.Print(kEndOpenTag); }
    void Description(const Ref<ARpObject>& object) { m_g.GenerateDescription(object); }
    void CloseTag(const Ref<ARpObject>& object) { m_g.GenerateClosingTag(object); }
    void RefObject(const Ref<ARpObject>& object) { m_g.GenerateRefObject(object); }
    void TaggedRef(const Ref<ARpObject>& object, const VxString& wrapper) {
        m_g.GenerateTaggedRefObject(object, wrapper);
    }
    template <class M>
    void RefList(RelArgIter<M> it, const VxString& listName) {
        m_g.GenerateRefList(it, listName);
    }
    void Expression(const VxString& text) { m_g.GenerateExpression(text); }
    void TextBlock(const VxString& text, const VxString& element) { m_g.GenerateCDATA(text, element); }
    void ConnectStrings(std::vector<VxStringBoolean>& strings, const VxString& elementName) {
        m_g.GenerateConnectStrings(strings, elementName);
    }
    void DbSpecificStrings(const std::map<ServerInfo::TargetType, VxString>& strings) {
        m_g.GenerateDbSpecificStrings(strings);
    }

    // Something wrong with the object being written, which is written all the same.
    void Message(const VxString& text) { m_g.AddMessage(text); }

    // While on, text goes to the deferred text that follows every object element.
    void PrintToDeferred(bool on) { m_g.m_printToDeferred = on; }
    // Whether the deferred text becomes part of what is written (a fragment leaves it out).
    bool WritesDeferredText() const { return m_g.m_deferredTextWritten; }

    ARpGateway* Gateway() const { return m_g.m_gateway; }
    bool ExpressionFlag() const { return m_g.m_expressionFlag; }

private:
    static inline const VxString kEndOpenTag = u">\n";
    QuorvexGenerator& m_g;
};
