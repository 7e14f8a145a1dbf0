#pragma once
// The common handler: reads an object element through its element table, keeps what it
// read, and applies it in the commit. A handler class names its table and, where the
// parent does not follow the generic rule, how its parent is found.
#include "Src/elements/ElementSpec.h"
#include "Src/vocabulary/TypeIds.h"

// The name of the parent that most elements' qualified names give: all but the last part.
inline PackedName ContainerNameIn(const QuorvexObject& h) { return h.QualifiedName().WithoutLast(); }

// How a handler finds and sets its object's parent. One rule serves every handler of a
// class: rules are made once and handed to handlers by pointer.
template <class T>
class ParentRule {
public:
    virtual ~ParentRule() = default;
    // The parent's record, resolved; null (or an empty record) when the element names no
    // parent of its own.
    virtual QuorvexObjectStub* Resolve(QuorvexObject& h) const = 0;
    virtual void Apply(QuorvexObject& h, const Ref<T>& object, QuorvexObjectStub* parent) const = 0;
    // Once every object of the script is applied (a parent that only some objects take).
    virtual void ApplyDeferred(QuorvexObject& h, const Ref<T>& object, QuorvexObjectStub* parent) const {}
    // The class a parent must be of.
    virtual const AMetaClass& ParentClass() const = 0;
    // The name of the parent that the element's qualified name gives (empty: none).
    virtual PackedName ParentNameIn(const QuorvexObject& h) const { return ContainerNameIn(h); }
};

namespace handler_detail {
template <class S>
struct SetterArgument;
template <class C, class P>
struct SetterArgument<void (C::*)(const Ref<P>&)> {
    using type = P;
};

template <class T, QuorvexObjectStub* (*Find)(QuorvexObject&), auto Setter, PackedName (*NameIn)(const QuorvexObject&)>
class ParentSetter : public ParentRule<T> {
    using P = typename SetterArgument<decltype(Setter)>::type;

public:
    QuorvexObjectStub* Resolve(QuorvexObject& h) const override { return Find(h); }
    const AMetaClass& ParentClass() const override { return P::GetClassMetaClass(); }
    PackedName ParentNameIn(const QuorvexObject& h) const override { return NameIn(h); }
    void Apply(QuorvexObject& h, const Ref<T>& object, QuorvexObjectStub* parent) const override {
        (object.Get()->*Setter)(h.ObjectOf<P>(parent));
    }
};
}  // namespace handler_detail

// The parent that Find resolves, handed to the object's Setter; NameIn gives the name of
// the parent that Find reads from the element's qualified name, where that is not the
// name without its last part.
template <class T, QuorvexObjectStub* (*Find)(QuorvexObject&), auto Setter,
          PackedName (*NameIn)(const QuorvexObject&) = ContainerNameIn>
const ParentRule<T>* ParentBy() {
    static const handler_detail::ParentSetter<T, Find, Setter, NameIn> rule;
    return &rule;
}

template <class T>
class QuorvexElementHandler : public QuorvexObject {
public:
    QuorvexElementHandler(ARpGateway* gateway, QuorvexObjectManager* manager, const ElementSpec<T>& spec,
                          const ParentRule<T>* parent = nullptr)
        : QuorvexObject(gateway, manager),
          m_spec(spec),
          m_parentRule(parent),
          m_values(std::make_unique<AttrValue[]>(spec.attributes.size())),
          m_readers(manager->Arena(), spec.children.size()) {
        for (size_t i = 0; i < spec.attributes.size(); ++i) m_values[i] = spec.attributes[i]->Default();
    }

    void startElement(const XMLCh* const uri, const XMLCh* const localname, const XMLCh* const qname,
                      const xercesc::Attributes& attrs) override {
        ElementCursor& at = m_manager->Cursor();
        ++at.depth;
        if (at.depth == 1) {
            AttributeMap map;
            ReadCommonAttributes(attrs, map);
            for (size_t i = 0; i < m_spec.attributes.size(); ++i) m_spec.attributes[i]->Read(map, m_values[i], *this);
            return;
        }
        if (at.active >= 0) {
            m_readers[at.active]->Start(*this, at.depth - at.activeDepth + 1, qname, attrs);
            return;
        }
        if (at.descriptionDepth) return;
        // Among the object element's children (also inside a child that is not one of its
        // own, whose content is read as if it stood directly in the element).
        const VxStringView name(qname);
        if (name == Vocab::kElemDescription) {
            at.descriptionDepth = at.depth;
            return;
        }
        for (size_t i = 0; i < m_spec.children.size(); ++i) {
            if (!m_spec.children[i]->Matches(name)) continue;
            at.active = static_cast<int>(i);
            at.activeDepth = at.depth;
            if (!m_readers[i]) m_readers[i] = m_spec.children[i]->NewReader(m_manager->Arena());
            m_readers[i]->Start(*this, 1, qname, attrs);
            return;
        }
    }

    void endElement(const XMLCh* const, const XMLCh* const, const XMLCh* const) override {
        ElementCursor& at = m_manager->Cursor();
        if (at.active >= 0 && !m_readers[at.active]->End(*this, at.depth - at.activeDepth + 1)) at.active = -1;
        if (at.descriptionDepth == at.depth) at.descriptionDepth = 0;
        --at.depth;
    }

    void characters(const XMLCh* const chars, const XMLSize_t length) override {
        const ElementCursor& at = m_manager->Cursor();
        if (at.active >= 0)
            m_readers[at.active]->Characters(*this, chars, length);
        else if (at.descriptionDepth)
            AppendDescription(chars, length);
    }

    bool TakesParent() const override { return m_parentRule != nullptr; }
    PackedName ParentNameInName() const override {
        return m_parentRule ? m_parentRule->ParentNameIn(*this) : PackedName();
    }

    bool ResolveParent(VxString& missing) override {
        if (!m_parentRule) return true;
        if (!m_parentResolved) {
            m_parentResolved = true;
            m_parent = m_parentRule->Resolve(*this);
        }
        if (!m_parent || m_parent->IsEmpty() ||
            QuorvexObjectManager::IsResolvedAs(*m_parent, m_parentRule->ParentClass()))
            return true;
        missing = QuorvexObjectManager::Identity(*m_parent);
        return false;
    }

    void ResolveReferences() override {
        VxString missing;
        ResolveParent(missing);
        for (auto& reader : m_readers)
            if (reader) reader->Resolve(*this);
    }

    void ApplyToObject() override {
        const Ref<T> object = Ref<T>::FromObject(GetObject().GetObjectPointer());
        if (!object) throw ErrorMessage(u"An element was applied before its object existed");
        // The parent first: what an attribute applies may depend on it (a key's primary role).
        if (m_parentRule) m_parentRule->Apply(*this, object, m_parent);
        for (size_t i = 0; i < m_spec.attributes.size(); ++i) m_spec.attributes[i]->Apply(*object.Get(), m_values[i]);
        for (size_t i = 0; i < m_readers.size(); ++i) WithReader(i, [&](ChildReader<T>& r) { r.Apply(*this, object); });
        ApplyCommonAttributes();
        m_values.reset();  // applied: no longer needed
    }

    void ApplyDeferred() override {
        const Ref<T> object = Ref<T>::FromObject(GetObject().GetObjectPointer());
        if (!object) return;
        if (m_parentRule) m_parentRule->ApplyDeferred(*this, object, m_parent);
        for (size_t i = 0; i < m_readers.size(); ++i)
            WithReader(i, [&](ChildReader<T>& r) { r.ApplyDeferred(*this, object); });
    }

    void ApplyFinished() override {
        const Ref<T> object = Ref<T>::FromObject(GetObject().GetObjectPointer());
        if (!object) return;
        for (auto& reader : m_readers)
            if (reader) reader->ApplyFinished(*this, object);
    }

protected:
    // The reader of the child of that name; null when the element does not have it.
    ChildReader<T>* ReaderOf(VxStringView childName) const {
        for (size_t i = 0; i < m_spec.children.size(); ++i)
            if (m_spec.children[i]->Matches(childName)) return m_readers[i].get();
        return nullptr;
    }

private:
    // Hands f the reader of child i. A child the element does not have applies its empty
    // value through a reader made for the moment, resolved with nothing read.
    template <class F>
    void WithReader(size_t i, F f) {
        if (m_readers[i]) return f(*m_readers[i]);
        RunArena& scratch = m_manager->Scratch();
        {
            const ReaderPtr<T> absent = m_spec.children[i]->NewReader(scratch);
            absent->Resolve(*this);
            f(*absent);
        }
        scratch.Rewind();
    }

    const ElementSpec<T>& m_spec;
    const ParentRule<T>* m_parentRule;
    // One for each of the table's attributes. On the heap, not in the arena: let go of in
    // the commit, the memory serves the repository's objects made after.
    std::unique_ptr<AttrValue[]> m_values;
    // Made when the element has the child.
    RunArena::Array<ReaderPtr<T>> m_readers;
};
