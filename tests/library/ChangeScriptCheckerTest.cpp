// Change scripts written at random as users write them, over the sample and over synthetic
// repositories: the repository's own elements taken and edited (renamed, names swapped and
// rotated, moved, keys dropped, parents named short), new objects, deletions, replacements
// (a rename into a name the script deletes), keys of other classes and of deleted objects.
// Each script runs twice on each road: a second run changes nothing, the two roads leave
// one repository, and a refused run changes nothing.
#include <algorithm>
#include <cstdlib>
#include <functional>
#include <map>
#include <optional>
#include <random>
#include <regex>
#include <sstream>

#include "../../bench/SyntheticRepository.h"
#include "ScriptFixture.h"
#include "platform/classes/Classes.h"

namespace qxtest {
namespace {

// --- The repository's own script, element by element ----------------------------------------

struct Element {
    std::string tag;
    std::vector<std::pair<std::string, std::string>> attributes;  // as written (escaped)
    std::string body;                                             // the lines after the start tag; empty: none

    const std::string* Get(const std::string& name) const {
        for (const auto& [n, v] : attributes)
            if (n == name) return &v;
        return nullptr;
    }
    std::string Value(const std::string& name) const {
        const std::string* v = Get(name);
        return v ? *v : std::string();
    }
    void Set(const std::string& name, const std::string& value) {
        for (auto& [n, v] : attributes)
            if (n == name) {
                v = value;
                return;
            }
        attributes.emplace_back(name, value);
    }
    void Drop(const std::string& name) {
        std::erase_if(attributes, [&](const auto& a) { return a.first == name; });
    }
    // The type its identifier carries, or that of its parent's.
    static long TypeOf(const std::string& id) { return id.empty() ? 0 : std::stol(id.substr(0, id.find(':'))); }
    long ParentType() const { return TypeOf(Value("parentId")); }
    // The qualified name as an attribute value.
    std::string QualifiedName() const {
        const std::string own = "&quot;" + Value("name") + "&quot;";
        return Get("parentName") ? Value("parentName") + "." + own : own;
    }
    std::string Text() const {
        std::string text = "<" + tag;
        for (const auto& [n, v] : attributes) text += " " + n + "=\"" + v + "\"";
        return text + (body.empty() ? "/>\n" : ">\n" + body);
    }
};

std::vector<Element> ElementsOf(const std::string& script) {
    std::vector<Element> elements;
    static const std::regex kAttribute("([A-Za-z_:]+)=\"([^\"]*)\"");
    size_t at = script.find("<DECLARE>\n");
    const size_t end = script.find("</DECLARE>");
    if (at == std::string::npos || end == std::string::npos) return elements;
    at += 10;
    while (at < end) {
        size_t lineEnd = script.find('\n', at);
        const std::string line = script.substr(at, lineEnd - at);
        at = lineEnd + 1;
        if (line.size() < 2 || line[0] != '<' || !std::isupper(static_cast<unsigned char>(line[1]))) continue;
        Element element;
        const size_t nameEnd = line.find_first_of(" />");
        element.tag = line.substr(1, nameEnd - 1);
        const std::string start = line.substr(nameEnd);
        for (auto it = std::sregex_iterator(start.begin(), start.end(), kAttribute); it != std::sregex_iterator(); ++it)
            element.attributes.emplace_back((*it)[1], (*it)[2]);
        if (line.ends_with("/>")) {
            elements.push_back(std::move(element));
            continue;
        }
        const std::string closing = "</" + element.tag + ">\n";
        const size_t close = script.find(closing, at);
        if (close == std::string::npos || close > end) break;
        element.body = script.substr(at, close + closing.size() - at);
        at = close + closing.size();
        elements.push_back(std::move(element));
    }
    return elements;
}

// --- What a user writes ------------------------------------------------------------------------

// The kinds of change a script makes. Ordinary ones are always made; each other kind stands
// for a way of writing that once gave a script two meanings.
enum Kind : unsigned {
    kOrdinary = 1u << 0,        // renames, swaps and rotations, moves, new objects, deletions, keys dropped
    kDeleteBeside = 1u << 1,    // deletions beside the script's elements: replace idioms (a rename into a
                                // name the script deletes), a name deleted and declared again
    kOtherClassKey = 1u << 2,   // a deletion by a key of another class
    kShortParent = 1u << 3,     // a parent named by a short name
    kLevelElsewhere = 1u << 4,  // a level named under another dimension than the level above it
    kTakenName = 1u << 5,       // a keyed rename into a name another object keeps
    kUidAndId = 1u << 6,        // a uid and an identifier that name different objects
    kEitherParent = 1u << 7,    // a parent of two possible classes, named by keys, beside an object
                                // of the other class that bears its name
};

const struct {
    Kind kind;
    const char* what;
    // A kind whose faults wait on their mending is left out of the run until then (and run
    // with QX_CHECK_EVERY_KIND=1).
    bool waitsOnFix;
} kKinds[] = {
    {kOrdinary, "ordinary changes", false},
    {kDeleteBeside, "deletions beside elements, replace idioms", false},
    {kOtherClassKey, "deletions by keys of another class", false},
    {kShortParent, "short parent names", false},
    {kLevelElsewhere, "levels under another dimension", false},
    {kTakenName, "keyed renames into a kept name", false},
    {kUidAndId, "uids and identifiers that disagree", false},
    {kEitherParent, "parents of two possible classes", false},
};

class ChangeWriter {
public:
    ChangeWriter(const std::vector<Element>& elements, uint32_t seed, unsigned kinds)
        : m_elements(elements), m_rng(seed), m_kinds(kinds) {
        for (size_t i = 0; i < m_elements.size(); ++i)
            if (m_elements[i].Get("name") && m_elements[i].Get("id")) m_named.push_back(i);
    }

    // The objects that the script must leave, where it deletes nothing but by keys of other
    // classes and declares nothing.
    std::vector<VoidID> Survivors() const {
        std::vector<VoidID> ids;
        if (!m_declared.empty() || Occurrences(m_deleted + m_ordinaryDeleted, "<Ref") != m_survivors.size()) return ids;
        for (const std::string& id : m_survivors) ids.push_back(VoidID::StringToVoidID(VxFromUtf8(id)));
        return ids;
    }

    std::string Write() {
        std::vector<unsigned> enabled;
        for (const auto& k : kKinds)
            if (m_kinds & k.kind) enabled.push_back(k.kind);
        if (m_named.empty() || enabled.empty()) return Script();
        for (size_t n = 1 + Below(4); n > 0; --n) {
            switch (enabled[Below(enabled.size())]) {
                case kOrdinary: Ordinary(); break;
                case kDeleteBeside: Replace(); break;
                case kOtherClassKey: OtherClassKey(); break;
                case kShortParent: ShortParent(); break;
                case kLevelElsewhere: LevelElsewhere(); break;
                case kTakenName: TakenName(); break;
                case kUidAndId: UidAndId(); break;
                case kEitherParent: EitherParent(); break;
            }
        }
        return Script();
    }

private:
    size_t Below(size_t n) { return std::uniform_int_distribution<size_t>(0, n - 1)(m_rng); }
    bool Chance(int percent) { return static_cast<int>(Below(100)) < percent; }
    std::string Fresh() { return "New" + std::to_string(++m_fresh); }

    const Element& Any() { return m_elements[m_named[Below(m_named.size())]]; }
    // Another element of the tag, in the same container when it has one.
    const Element* Sibling(const Element& e, bool sameParent = true) {
        std::vector<const Element*> found;
        for (size_t i : m_named) {
            const Element& o = m_elements[i];
            if (&o != &e && o.tag == e.tag && (!sameParent || o.Value("parentName") == e.Value("parentName")))
                found.push_back(&o);
        }
        return found.empty() ? nullptr : found[Below(found.size())];
    }
    // An element of the type given by an identifier's type.
    const Element* OfType(long type, const Element* not_ = nullptr) {
        std::vector<const Element*> found;
        for (size_t i : m_named)
            if (Element::TypeOf(m_elements[i].Value("id")) == type && &m_elements[i] != not_)
                found.push_back(&m_elements[i]);
        return found.empty() ? nullptr : found[Below(found.size())];
    }

    // A reference to the element's object by some of its keys: a uid never stands alone, as
    // uids count on the plain road only.
    std::string RefTo(const Element& e, const std::string& as = "") {
        std::string text = "<Ref" + (as.empty() ? e.tag : as);
        const int keys = static_cast<int>(Below(4));  // uid and id, id, name, all
        if ((keys == 0 || keys == 3) && e.Get("uid")) text += " uid=\"" + e.Value("uid") + "\"";
        if (keys != 2) text += " id=\"" + e.Value("id") + "\"";
        if (keys >= 2) text += " qualifiedName=\"" + e.QualifiedName() + "\"";
        return text + "/>\n";
    }
    // An ordinary deletion stands in a script that declares nothing, unless deletions beside
    // elements are wanted.
    void Delete(const Element& e) { m_ordinaryDeleted += RefTo(e); }
    Element& Declare(Element e) {
        m_declared.push_back(std::move(e));
        return m_declared.back();
    }
    // Now and then the references inside an element name their objects by name alone.
    void MaybeNameOnlyReferences(Element& e) {
        if (!Chance(25)) return;
        static const std::regex kKeys(" (uid|id)=\"[^\"]*\"");
        std::string body;
        std::istringstream lines(e.body);
        for (std::string line; std::getline(lines, line);) {
            if (line.starts_with("<Ref") && line.find("qualifiedName=") != std::string::npos)
                line = std::regex_replace(line, kKeys, "");
            body += line + "\n";
        }
        e.body = body;
    }
    void DropKeys(Element& e) {
        e.Drop("id");
        e.Drop("uid");
    }
    void DropParentKeys(Element& e) {
        e.Drop("parentId");
        e.Drop("parentUid");
    }

    void Ordinary() {
        const Element& e = Any();
        switch (Below(8)) {
            case 0: Declare(e); break;  // declared again as it is
            case 1: {                   // renamed
                Element& r = Declare(e);
                r.Set("name", Fresh());
                MaybeNameOnlyReferences(r);
                break;
            }
            case 2:
            case 3: {  // names swapped, or rotated over three
                std::vector<const Element*> ring{&e};
                for (int i = Below(2) + 1; i > 0; --i)
                    if (const Element* s = Sibling(*ring.back());
                        s && std::find(ring.begin(), ring.end(), s) == ring.end())
                        ring.push_back(s);
                for (size_t i = 0; i < ring.size(); ++i)
                    Declare(*ring[i]).Set("name", ring[(i + 1) % ring.size()]->Value("name"));
                break;
            }
            case 4: {  // moved to another container of its class
                const Element* to = OfType(e.ParentType(), nullptr);
                Element& m = Declare(e);
                if (to && to->Value("id") != e.Value("parentId")) {
                    m.Set("parentName", to->QualifiedName());
                    m.Set("parentId", to->Value("id"));
                    if (to->Get("uid")) m.Set("parentUid", to->Value("uid"));
                }
                break;
            }
            case 5: {  // declared again by its name alone
                Element& n = Declare(e);
                DropKeys(n);
                if (Chance(50)) DropParentKeys(n);
                MaybeNameOnlyReferences(n);
                break;
            }
            case 6: {  // a new object like it
                Element& n = Declare(e);
                DropKeys(n);
                n.Set("name", Fresh());
                if (Chance(30))
                    n.Set("id",
                          std::to_string(Element::TypeOf(e.Value("id"))) + ":" + std::to_string(900000 + m_fresh));
                break;
            }
            case 7: Delete(e); break;
        }
    }

    // A keyed element renamed into the name of another that the script deletes by name;
    // or a name deleted and declared again by name; or a new keyed replacement.
    void Replace() {
        const Element& e = Any();
        switch (Below(4)) {
            case 3:  // deleted by a key, and declared again with it
                m_deleted += RefTo(e);
                Declare(e);
                break;
            case 0:
                if (const Element* old = Sibling(e)) {
                    Declare(e).Set("name", old->Value("name"));
                    m_deleted += "<Ref" + old->tag + " qualifiedName=\"" + old->QualifiedName() + "\"/>\n";
                }
                break;
            case 1: {
                m_deleted += "<Ref" + e.tag + " qualifiedName=\"" + e.QualifiedName() + "\"/>\n";
                Element& again = Declare(e);
                DropKeys(again);
                break;
            }
            case 2: {
                m_deleted += "<Ref" + e.tag + " qualifiedName=\"" + e.QualifiedName() + "\"/>\n";
                Element& again = Declare(e);
                DropKeys(again);
                again.Set("id",
                          std::to_string(Element::TypeOf(e.Value("id"))) + ":" + std::to_string(900000 + ++m_fresh));
                break;
            }
        }
    }

    // A deletion whose reference names an element of one class and the key of another's; or
    // an element that carries the identifier of an object of another class.
    void OtherClassKey() {
        const Element& e = Any();
        const Element& other = Any();
        if (other.tag == e.tag) return;
        if (Chance(20)) {
            Element& wrong = Declare(e);
            wrong.Set("id", other.Value("id"));
            wrong.Drop("uid");
            return;
        }
        const bool byUid = Chance(50) && other.Get("uid");
        m_deleted += "<Ref" + e.tag + (byUid ? " uid=\"" + other.Value("uid") + "\" id=\"" : " id=\"") +
                     other.Value("id") + "\"/>\n";
        m_survivors.push_back(other.Value("id"));
    }

    // A table, cube table, schema or catalog, new or existing, whose parent is named by the
    // name of its database alone, without keys; now and then with a column under it named
    // the same way.
    void ShortParent() {
        std::vector<const Element*> found;
        for (size_t i : m_named)
            if (const std::string& tag = m_elements[i].tag;
                tag == "PhysicalTable" || tag == "CubeTable" || tag == "Schema" || tag == "PhysicalCatalog")
                found.push_back(&m_elements[i]);
        if (found.empty()) return;
        Element& s = Declare(*found[Below(found.size())]);
        DropParentKeys(s);
        if (Chance(70)) {
            DropKeys(s);
            if (Chance(50)) s.Set("name", Fresh());
        }
        const std::string parentName = s.Value("parentName");
        s.Set("parentName", parentName.substr(0, parentName.find("&quot;.&quot;") + 6));
        if ((s.tag == "PhysicalTable" || s.tag == "CubeTable") && Chance(50)) {
            Element column;
            column.tag = s.tag == "PhysicalTable" ? "PhysicalColumn" : "CubeColumn";
            column.Set("name", Fresh());
            column.Set("parentName", s.QualifiedName());
            column.Set("dataType", "INTEGER");
            Declare(column);
        }
    }

    // A level named under another dimension than the one its level above lies in: one the
    // script declares beside it, in the same business model.
    void LevelElsewhere() {
        std::vector<const Element*> levels;
        for (size_t i : m_named)
            if (m_elements[i].tag == "LogicalLevel" && m_elements[i].body.find("<ParentLevels>") != std::string::npos)
                levels.push_back(&m_elements[i]);
        if (levels.empty()) return;
        const Element& level = *levels[Below(levels.size())];
        const std::string parentName = level.Value("parentName");
        const std::string model = parentName.substr(0, parentName.find("&quot;.&quot;") + 6);
        Element dimension;
        dimension.tag = "Dimension";
        dimension.Set("name", Fresh());
        dimension.Set("parentName", model);
        Declare(dimension);
        Element& moved = Declare(level);
        if (Chance(70)) DropKeys(moved);
        if (Chance(50)) moved.Set("name", Fresh());
        DropParentKeys(moved);
        moved.Set("parentName", dimension.QualifiedName());
    }

    // A keyed element renamed into the name of another that keeps it, with or without a
    // name-only element of that name.
    void TakenName() {
        const Element& e = Any();
        const Element* kept = Sibling(e, Chance(70));
        if (!kept) return;
        Element& r = Declare(e);
        r.Set("name", kept->Value("name"));
        if (kept->Value("parentName") != e.Value("parentName") && Chance(50)) {
            r.Set("parentName", kept->Value("parentName"));
            r.Set("parentId", kept->Value("parentId"));
            if (kept->Get("parentUid")) r.Set("parentUid", kept->Value("parentUid"));
        }
        if (Chance(50)) Declare(*kept);
        if (Chance(50)) {
            Element& byName = Declare(*kept);
            DropKeys(byName);
        }
    }

    // An element whose uid names another object of its class than its identifier does, or
    // a changed uid; or two elements that swap uids.
    void UidAndId() {
        const Element& e = Any();
        const Element* other = Sibling(e, false);
        switch (Below(3)) {
            case 0:
                if (other && other->Get("uid")) Declare(e).Set("uid", other->Value("uid"));
                break;
            case 1: Declare(e).Set("uid", std::to_string(800000 + ++m_fresh)); break;
            case 2:
                if (other && other->Get("uid") && e.Get("uid")) {
                    Declare(e).Set("uid", other->Value("uid"));
                    Declare(*other).Set("uid", e.Value("uid"));
                }
                break;
        }
    }

    // A presentation table in a schema folder, named by the folder's keys and by its name
    // alone, beside a catalog of that name; or moved into a new folder so named.
    void EitherParent() {
        for (size_t i : m_named)
            if (const Element& table = m_elements[i];
                table.tag == "PresentationTable" && Element::TypeOf(table.Value("parentId")) == 4006 && Chance(50)) {
                Element& again = Declare(table);
                const std::string parentName = again.Value("parentName");
                again.Set("parentName", parentName.substr(parentName.rfind("&quot;.&quot;") + 7));
                return;
            }
        std::vector<const Element*> tables;
        for (size_t i : m_named)
            if (m_elements[i].tag == "PresentationTable" && m_elements[i].Get("parentName"))
                tables.push_back(&m_elements[i]);
        if (tables.empty()) return;
        const Element& table = *tables[Below(tables.size())];
        const std::string serial = std::to_string(900000 + ++m_fresh);
        Element folder;
        folder.tag = "PresentationSchema";
        folder.Set("name", "New" + std::to_string(m_fresh));
        folder.Set("parentName", table.Value("parentName"));
        folder.Set("id", "4006:" + serial);
        folder.Set("uid", serial);
        Declare(folder);
        Element catalog;
        catalog.tag = "PresentationCatalog";
        catalog.Set("name", folder.Value("name"));
        if (Chance(50)) catalog.Set("id", "4004:" + std::to_string(900000 + ++m_fresh));
        Declare(catalog);
        Element& moved = Declare(table);
        moved.Set("parentName", Chance(50) ? folder.QualifiedName() : "&quot;" + folder.Value("name") + "&quot;");
        moved.Set("parentId", folder.Value("id"));
        moved.Set("parentUid", serial);
    }

    std::string Script() const {
        std::string text = "<?xml version=\"1.0\" encoding=\"iso-8859-1\"?>\n<Repository>\n<DECLARE>\n";
        for (const Element& e : m_declared) text += e.Text();
        text += "</DECLARE>\n";
        std::string deleted = m_deleted;
        if (m_declared.empty() || (m_kinds & kDeleteBeside)) deleted += m_ordinaryDeleted;
        if (!deleted.empty()) text += "<DELETE>\n<DeleteObjects>\n" + deleted + "</DeleteObjects>\n</DELETE>\n";
        return text + "</Repository>\n";
    }

    const std::vector<Element>& m_elements;
    std::vector<size_t> m_named;  // elements with a name and an identifier
    std::mt19937 m_rng;
    unsigned m_kinds;
    std::vector<Element> m_declared;
    std::string m_deleted, m_ordinaryDeleted;
    // Objects that a deletion names by a key of another class than its element's.
    std::vector<std::string> m_survivors;
    int m_fresh = 0;
};

// --- The promises ------------------------------------------------------------------------------

constexpr EntryPoint kRoads[] = {EntryPoint::kPlain, EntryPoint::kTransactional};
const char* RoadName(EntryPoint entry) { return entry == EntryPoint::kPlain ? "plain" : "transactional"; }

// The repository as a script, with what failed to be written (an expression that names a
// deleted object is reported and left out) and how many objects it holds.
std::string Snapshot(ARpGateway& gateway, const TempDir& dir) {
    VxString errors;
    const std::string path = dir.File("snapshot.xml");
    QuorvexGenerator::GenerateQuorvex(&gateway, nullptr, errors, VxFromUtf8(path), false, false, false, false,
                                      QuorvexGenerator::kGenerateAll);
    return ReadFile(path) + VxToUtf8(errors) + std::to_string(gateway.GetObjectCount()) + " objects\n";
}

// Where two snapshots part.
std::string Difference(const std::string& a, const std::string& b) {
    return "\n" + std::string(SameScript("one", "other", a, b).message());
}

using Build = std::function<void(ARpGateway&)>;

// What the script breaks of the promises, or nothing.
// The base repository is what build makes, written as `before`.
std::optional<std::string> BrokenPromise(const Build& build, const std::string& before, const std::string& script,
                                         const std::vector<VoidID>& survivors) {
    TempDir dir;
    WriteFile(dir.File("change.xml"), script);
    std::optional<std::string> outcome[2];  // each road's repository after one run; none when refused
    for (EntryPoint entry : kRoads) {
        const std::string road = RoadName(entry);
        ARpGateway gateway;
        build(gateway);
        const Execution first = ExecuteScript(gateway, dir.File("change.xml"), ProjectSchema(), entry);
        const std::string once = Snapshot(gateway, dir);
        if (!first.result) {
            if (once != before) return road + ": a refused run changed the repository" + Difference(before, once);
            continue;
        }
        for (const VoidID& id : survivors)
            if (!gateway.GetObject(id))
                return road + ": a reference of another class deleted " + VxToUtf8(id.ToString());
        const Execution second = ExecuteScript(gateway, dir.File("change.xml"), ProjectSchema(), entry);
        if (!second.result)
            return road + ": the second run was refused: " + second.raised + second.printed +
                   VxToUtf8(second.errorText);
        const std::string twice = Snapshot(gateway, dir);
        if (twice != once) return road + ": the second run changed the repository" + Difference(once, twice);
        outcome[entry == EntryPoint::kPlain ? 0 : 1] = once;
    }
    if (outcome[0].has_value() != outcome[1].has_value()) return std::string("one road refused what the other ran");
    if (outcome[0] && *outcome[0] != *outcome[1]) return "the two roads differ" + Difference(*outcome[0], *outcome[1]);
    return std::nullopt;
}

void ExecuteSample(ARpGateway& gateway) {
    const Execution run = ExecuteScript(gateway, SourceDir() + "/examples/sample.xml", ProjectSchema());
    ASSERT_TRUE(run.result) << run.raised << run.printed;
}

// The sample with a presentation table moved into a schema folder, beside a catalog that
// bears the folder's name.
void ExecuteSampleWithFolder(ARpGateway& gateway) {
    ExecuteSample(gateway);
    const Ref<ACatalogFolder> catalog(gateway.GetObject(VoidID(4004, 73)));
    const Ref<ASchemaFolder> folder = Make<ASchemaFolder>(gateway, u"Regions");
    folder->SetParentFolder(catalog);
    Ref<AFolder>(gateway.GetObject(VoidID(4008, 80)))->SetParentFolder(folder);
    Make<ACatalogFolder>(gateway, u"Regions");
}

// The sample, and a few synthetic repositories of about 250 objects.
struct Base {
    std::string name;
    Build build;
    std::string script;  // as written
    std::vector<Element> elements;
};
std::vector<Base> Bases() {
    std::vector<Base> bases{{"sample", ExecuteSample, {}, {}},
                            {"sample with a folder", ExecuteSampleWithFolder, {}, {}}};
    for (uint32_t seed : {1u, 2u})
        bases.push_back({"synthetic " + std::to_string(seed),
                         [seed](ARpGateway& gw) { BuildSyntheticRepository(gw, 250, seed); },
                         {},
                         {}});
    TempDir dir;
    for (Base& base : bases) {
        ARpGateway gateway;
        base.build(gateway);
        base.script = Snapshot(gateway, dir);
        base.elements = ElementsOf(base.script);
    }
    return bases;
}

unsigned EnabledKinds() {
    // QX_CHECK_EVERY_KIND=1 runs the kinds that wait on their mending too.
    const char* every = std::getenv("QX_CHECK_EVERY_KIND");
    unsigned kinds = 0;
    for (const auto& k : kKinds)
        if (!k.waitsOnFix || (every && every[0] == '1')) kinds |= k.kind;
    return kinds;
}

TEST(ChangeScriptChecker, EveryScriptHasOneMeaningOnBothRoadsHoweverOftenItRuns) {
    constexpr uint32_t kSeeds = 60;
    const std::vector<Base> bases = Bases();
    const unsigned kinds = EnabledKinds();
    for (uint32_t seed = 1; seed <= kSeeds; ++seed) {
        const Base& base = bases[seed % bases.size()];
        ChangeWriter writer(base.elements, seed, kinds);
        const std::string script = writer.Write();
        const std::optional<std::string> broken = BrokenPromise(base.build, base.script, script, writer.Survivors());
        ASSERT_FALSE(broken) << "seed " << seed << " over the " << base.name << ": " << *broken << "\n--- script:\n"
                             << script;
    }
}

// A seed hunter, not a check: how many seeds the kinds of change QX_HUNT_KIND names (the sum
// of their bits; every kind when unset) take to break a promise, printing the first script
// that does, over QX_HUNT_SEEDS seeds (2000 when unset). Run by hand:
//   QX_HUNT_KIND=4 library_tests --gtest_also_run_disabled_tests
//       --gtest_filter=ChangeScriptChecker.DISABLED_HuntOneKind
TEST(ChangeScriptChecker, DISABLED_HuntOneKind) {
    const char* hunt = std::getenv("QX_HUNT_KIND");
    const char* seeds = std::getenv("QX_HUNT_SEEDS");
    const unsigned kind = hunt ? static_cast<unsigned>(std::atoi(hunt)) : ~0u;
    const uint32_t last = seeds && std::atoi(seeds) > 0 ? static_cast<uint32_t>(std::atoi(seeds)) : 2000;
    const std::vector<Base> bases = Bases();
    for (uint32_t seed = 1; seed <= last; ++seed) {
        const Base& base = bases[seed % bases.size()];
        ChangeWriter writer(base.elements, seed, kind);
        const std::string script = writer.Write();
        if (const auto broken = BrokenPromise(base.build, base.script, script, writer.Survivors())) {
            ADD_FAILURE() << "found after " << seed << " seeds over the " << base.name << ": " << *broken
                          << "\n--- script:\n"
                          << script;
            return;
        }
    }
}

}  // namespace
}  // namespace qxtest
