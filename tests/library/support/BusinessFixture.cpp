// The bodies of BusinessFixture.h, compiled once for every test that uses them.
#include "../BusinessFixture.h"

#include "SameObjects.h"

namespace qxtest {

// Builds a dotted, quoted name. Each part is wrapped in double quotes with any quote inside it
// doubled, and parts after the first are preceded by a dot. For example, parts a"b and c give
// "a""b"."c". An empty list gives empty text.
VxString ExprName(std::initializer_list<VxString> parts) {
    VxString text;
    for (const VxString& part : parts) {
        // Every part adds at least its two quote marks, so text is empty only before the first
        // part, and only that part goes without a dot.
        if (!text.empty()) text += u'.';
        text += u'"';
        // A quote becomes two quotes so the part stays one quoted token. Every other character is
        // copied unchanged.
        for (char16_t c : part) text += c == u'"' ? VxString(u"\"\"") : VxString(1, c);
        text += u'"';
    }
    return text;
}

// Quotes each part of the object's qualified name through the list overload and joins the parts
// with dots. The result is the same text the list overload gives for all the parts at once.
VxString ExprName(const VoidRef& object) {
    VxString text;
    for (const VxString& part : object->GetQualifiedNameParts()) text += (text.empty() ? u"" : u".") + ExprName({part});
    return text;
}

// Parses text as a logical expression against the gateway. On failure, the test is marked failed
// with the parser's message and the text, and whatever is in expression is still returned, so the
// builder goes on.
Expr ParseLogical(ARpGateway& gateway, const VxString& text) {
    Expr expression;
    VxString message;
    if (!SMEPParse::PellamCreateExprTree(text, expression, message, &gateway, kExprLogical, nullptr))
        ADD_FAILURE() << VxToUtf8(message) << " in " << VxToUtf8(text);
    return expression;
}

// Links the new column to the table from the column's side and also appends it to the table's
// column list, so both directions hold it.
Ref<AAttribute> LogicalColumn(ARpGateway& gw, const Ref<ALogicalTable>& table, const VxString& name) {
    Ref<AAttribute> column = Make<AAttribute>(gw, name);
    column->SetLogicalTable(table);
    Append(table->GetColumns(), column);
    return column;
}

// Builds a database holding one schema with two tables: a fact table of four columns and a
// customer table of three. Each table is placed in the schema, and each column in its table, as
// soon as it is made.
WarehouseLayer BuildWarehouseLayer(ARpGateway& gw) {
    WarehouseLayer w;
    w.database = Make<ADatabase>(gw, u"Warehouse");
    w.schema = Make<ASchema>(gw, u"dw");
    w.schema->SetParentFolder(w.database);
    const auto table = [&](const VxString& name) {
        Ref<ATable> t = Make<ATable>(gw, name);
        t->SetParentFolder(w.schema);
        return t;
    };
    const auto column = [&](const Ref<ATable>& t, const VxString& name) {
        Ref<AColumn> c = Make<AColumn>(gw, name);
        c->SetTable(t);
        return c;
    };
    w.sales = table(u"F_SALES");
    w.saleId = column(w.sales, u"SALE_ID");
    w.saleCustomer = column(w.sales, u"CUST_ID");
    w.saleAmount = column(w.sales, u"AMOUNT");
    w.saleQuantity = column(w.sales, u"QTY");
    w.customers = table(u"D_CUSTOMER");
    w.customerId = column(w.customers, u"CUST_ID");
    w.customerName = column(w.customers, u"NAME");
    w.customerRegion = column(w.customers, u"REGION");
    return w;
}

// Adds a business layer on top of the warehouse layer. It covers names with quotes, dots and
// non-ASCII or markup characters, a negative position, expressions using many operators, primary
// and alternate keys, a foreign key, source and display folders, dimensions and table sources. It
// also adds a second model in which everything is left at its defaults.
BusinessLayer BuildBusinessLayer(ARpGateway& gw) {
    BusinessLayer b;
    b.warehouse = BuildWarehouseLayer(gw);

    // The model's name holds quotes, blanks and a dot, all of which must be carried as they are.
    b.model = Make<ASubjectArea>(gw, u"Sales \"Insight\" v2.0");
    b.model->SetClassicStar(true);
    b.model->SetAvailable(false);
    // Across this builder, SetGeneric gets a different number for each object, 1 through 8, with
    // varying permission values that include 0.
    SetGeneric(b.model, 1, ARpObject::kAll);

    const auto table = [&](const Ref<ASubjectArea>& model, const VxString& name) {
        Ref<ALogicalTable> t = Make<ALogicalTable>(gw, name);
        t->SetSubjectArea(model);
        return t;
    };
    b.facts = table(b.model, u"Facts.Daily");
    b.facts->SetBridgeTable(true);
    b.facts->SetPosition(-12, 345);
    SetGeneric(b.facts, 2, ARpObject::kReadWriteable);
    // Non-ASCII name; FragmentScript turns code units above 0xFF into numeric references.
    b.customers = table(b.model, u"Kunden \u00B7 \u9867\u5BA2");
    b.customers->SetPosition(0, 7);
    b.bridge = table(b.model, u"Bridge");
    b.bridge->SetPosition(3, 0);
    // The model lists its tables as facts, bridge, customers, which differs from their creation
    // order of facts, customers, bridge.
    for (const auto& t : {b.facts, b.bridge, b.customers}) Append(b.model->GetTables(), t);

    // Facts lists its columns in another order than they were made in.
    b.amount = Make<AAttribute>(gw, u"Amount");
    b.quantity = Make<AAttribute>(gw, u"Quantity");
    b.customerRef = Make<AAttribute>(gw, u"Customer Ref");
    b.revenue = Make<AAttribute>(gw, u"Revenue \u20AC");
    b.status = Make<AAttribute>(gw, u"Status 'open'");
    for (const auto& c : {b.status, b.revenue, b.amount, b.customerRef, b.quantity}) {
        c->SetLogicalTable(b.facts);
        Append(b.facts->GetColumns(), c);
    }
    b.customerId = LogicalColumn(gw, b.customers, u"Id");
    b.customerName = LogicalColumn(gw, b.customers, u"Name");
    b.region = LogicalColumn(gw, b.customers, u"Region \"EU\"");
    // status is both the level column of facts and derived, with an expression set below.
    b.facts->SetLevelColumn(b.status);

    // The quoted names are computed once here, and each expression below is built by joining them
    // with literal text.
    const VxString a = ExprName(b.amount), q = ExprName(b.quantity), id = ExprName(b.customerId),
                   name = ExprName(b.customerName), region = ExprName(b.region);
    b.revenue->SetDerived(true);
    // This expression mixes CASE, IS NOT NULL, NOT with IN, unary minus, a decimal literal and
    // division.
    b.revenue->SetExpression(ParseLogical(gw, u"CASE WHEN " + a + u" IS NOT NULL AND NOT " + q +
                                                  u" IN (1, 2, 3) THEN -(" + a + u" * 1.50 + 2) / 4 - 7 " +
                                                  u"ELSE 0 END"));
    // Revenue sorts by amount, another column of the same table.
    b.revenue->SetCustomSortOrder(b.amount);
    SetGeneric(b.revenue, 3, ARpObject::kDeleteable);
    b.status->SetDerived(true);
    // A simple CASE on region, with a doubled quote inside a string literal, non-ASCII literal
    // text, the || operator, NULL, and LOWER applied to a column.
    b.status->SetExpression(ParseLogical(gw, u"CASE " + region +
                                                 u" WHEN 'O''Brien' THEN 'x' || 'y' WHEN '\u00E4\u20AC' "
                                                 u"THEN NULL ELSE LOWER(" +
                                                 name + u") END"));
    // One expression that chains CAST with precision and scale, BETWEEN with an exponent literal,
    // NOT LIKE with ESCAPE, NOT BETWEEN, NOT IN, IS NULL, all six comparison operators, and TRUE
    // and FALSE, under mixed AND and OR.
    b.quantity->SetExpression(ParseLogical(
        gw, u"CAST(" + a + u" AS DECIMAL(10, 2)) BETWEEN 1 AND 2e3 OR " + name + u" NOT LIKE '%a\\_%' ESCAPE '\\' OR " +
                id + u" NOT BETWEEN -5 AND 5 OR " + id + u" NOT IN (4) OR " + name + u" IS NULL OR " + id +
                u" <> 3 AND " + id + u" <= 2 AND " + id + u" >= 1 AND " + id + u" < 9 AND " + id + u" > 0 AND " + id +
                u" = 1 AND TRUE OR FALSE"));
    // Covers COUNT(*), COUNT DISTINCT, SUM, a number with a leading dot, a function with no
    // arguments, and a CAST without a length.
    b.customerRef->SetExpression(ParseLogical(gw, u"COUNT(*) + COUNT(DISTINCT " + id + u") + SUM(" + a +
                                                      u") + ABS(-.5) + CURRENT_DATE() + " + u"CAST(" + name +
                                                      u" AS VARCHAR)"));
    // customerId sorts by a different column, customerName.
    b.customerId->SetCustomSortOrder(b.customerName);

    // A definition tied to revenue, with its own expression over amount and quantity.
    b.revenueDefn = Make<AAttributeDefn>(gw, u"Revenue.Definition");
    b.revenueDefn->SetAttribute(b.revenue);
    b.revenueDefn->SetExpression(ParseLogical(gw, a + u" * " + q));
    SetGeneric(b.revenueDefn, 4, ARpObject::kGrantable);

    // Places the key on the table and appends its columns in the order given.
    const auto key = [&](const Ref<ALogicalTable>& t, const VxString& keyName,
                         std::initializer_list<Ref<AAttribute>> columns) {
        Ref<AKey> k = Make<AKey>(gw, keyName);
        k->SetEntity(t);
        for (const auto& c : columns) Append(k->GetColumns(), c);
        return k;
    };
    // The key lists quantity before amount, the reverse of their order in the table's column list.
    b.factsKey = key(b.facts, u"PK \"Facts\"", {b.quantity, b.amount});
    b.factsKey->SetChronKey(true);
    b.factsKey->SetForDrillDown(true);
    // Made primary only after the key points at facts. IsPrimaryKey needs both links: the key's
    // entity, and that entity's primary key.
    b.facts->SetPrimaryKey(b.factsKey);
    SetGeneric(b.factsKey, 5, ARpObject::kAll);
    // A second key on facts that is not primary, so IsPrimaryKey gives false for it.
    b.factsAltKey = key(b.facts, u"AK", {b.customerRef});
    b.factsAltKey->SetDescription(u"k");  // one character
    b.customersKey = key(b.customers, u"PK.Kunden", {b.customerId});
    b.customers->SetPrimaryKey(b.customersKey);

    // A foreign key from facts with two columns against the customers' one-column primary key,
    // plus a non-default join type and customers as the driving table.
    b.foreignKey = Make<ALogicalForeignKey>(gw, u"FK Facts \u2192 Kunden");
    b.foreignKey->SetEntity(b.facts);
    b.foreignKey->SetJoinType(SqlTableRef::kFullOuterStitch);
    Append(b.foreignKey->GetColumns(), b.customerRef);
    Append(b.foreignKey->GetColumns(), b.amount);
    b.foreignKey->SetCounterPartKey(b.customersKey);
    b.foreignKey->SetDrivingTable(b.customers);
    SetGeneric(b.foreignKey, 6, ARpObject::kReadWriteable);

    b.sourceFolder = Make<ALogicalSourceFolder>(gw, u"Quellen");
    b.sourceFolder->SetLogicalTable(b.facts);
    // Unlike the other SetGeneric calls, this one passes 0 as the permission value.
    SetGeneric(b.sourceFolder, 7, 0);

    b.time = Make<ADimension>(gw, u"Time");
    b.geography = Make<ADimension>(gw, u"Geography");
    // Dimensions and table sources get their parent through MetadataUtil::SetParent rather than a
    // typed setter.
    for (const auto& d : {b.time, b.geography}) MetadataUtil::SetParent(d, b.model);
    b.dailySource = Make<ALogicalTableSource>(gw, u"Daily");
    b.monthlySource = Make<ALogicalTableSource>(gw, u"Monthly");
    for (const auto& s : {b.dailySource, b.monthlySource}) MetadataUtil::SetParent(s, b.facts);
    // Monthly is appended before daily, although daily was made first.
    Append(b.facts->GetTableSources(), b.monthlySource);
    Append(b.facts->GetTableSources(), b.dailySource);

    // The name holds &, < and >, which XML requires to be escaped.
    b.displayFolder = Make<ALogicalDisplayFolder>(gw, u"Facts & <Figures>");
    b.displayFolder->SetSubjectArea(b.model);
    Append(b.displayFolder->GetDimensions(), b.geography);
    Append(b.displayFolder->GetDimensions(), b.time);
    Append(b.displayFolder->GetTables(), b.customers);
    Append(b.displayFolder->GetTables(), b.facts);
    SetGeneric(b.displayFolder, 8, ARpObject::kDeleteable);
    b.miscFolder = Make<ALogicalDisplayFolder>(gw, u"Misc");
    b.miscFolder->SetSubjectArea(b.model);
    Append(b.miscFolder->GetTables(), b.bridge);
    // The model's display folders are listed misc first, the reverse of their creation order.
    Append(b.model->GetDisplayFolders(), b.miscFolder);
    Append(b.model->GetDisplayFolders(), b.displayFolder);

    // Everything at its defaults.
    b.plainModel = Make<ASubjectArea>(gw, u"Plain");
    b.plainTable = table(b.plainModel, u"T");
    b.plainColumn = Make<AAttribute>(gw, u"C");
    b.plainColumn->SetLogicalTable(b.plainTable);
    // plainDefn is tied to no attribute and has no expression.
    b.plainDefn = Make<AAttributeDefn>(gw, u"D");
    b.plainKey = Make<AKey>(gw, u"K");
    b.plainKey->SetEntity(b.plainTable);
    b.plainForeignKey = Make<ALogicalForeignKey>(gw, u"F");
    b.plainForeignKey->SetEntity(b.plainTable);
    b.plainSourceFolder = Make<ALogicalSourceFolder>(gw, u"S");
    b.plainSourceFolder->SetLogicalTable(b.plainTable);
    b.plainDisplayFolder = Make<ALogicalDisplayFolder>(gw, u"F");
    b.plainDisplayFolder->SetSubjectArea(b.plainModel);
    return b;
}

// Writes the fragment for the objects and narrows it to bytes. Code units below 0x100 are kept as
// one byte each, and larger ones become decimal character references; for example, 0x20AC becomes
// &#8364;. This keeps the bytes within the iso-8859-1 text that DeclareScript's output holds, as
// Utf8DeclareScript below shows.
std::string FragmentScript(ARpGateway& gateway, std::vector<Ref<ARpObject>> objects) {
    std::string bytes;
    for (char16_t c : Fragment(gateway, std::move(objects))) {
        if (c < 0x100)
            bytes.push_back(static_cast<char>(c));
        else
            bytes += "&#" + std::to_string(static_cast<unsigned>(c)) + ";";
    }
    return DeclareScript(bytes);
}

// True only when the key has an entity and that entity's primary key is this very object, compared
// by address. A key with no entity gives false.
bool IsPrimaryKey(const AKey& key) {
    const Ref<AEntity> entity = key.GetEntity();
    return entity && entity->GetPrimaryKey().GetObjectPointer() == &key;
}

// These overloads add comparisons for particular types. ExpectSameBusinessObjects calls one only
// when it exists for the type.
inline void CompareBusiness(const ALogicalTable&, const ALogicalTable&, const SameValues<ALogicalTable>& same) {
    QX_SAME_LIST(GetKeys);
    QX_SAME_LIST(GetForeignKeys);
}

inline void CompareBusiness(const AAttribute&, const AAttribute&, const SameValues<AAttribute>& same) {
    QX_SAME_LINK(GetLogicalTable);
}

// Compares, under the label isPrimary, whether each key is its entity's primary key.
inline void CompareBusiness(const AKey&, const AKey&, const SameValues<AKey>& same) {
    same("isPrimary", [](const AKey& o) { return IsPrimaryKey(o); });
}

inline void CompareBusiness(const ALogicalTableSource&, const ALogicalTableSource&,
                            const SameValues<ALogicalTableSource>& same) {
    QX_SAME_LINK(GetLogicalTable);
}

// Reduces each role of a join to comparable values: its multiplicity as a definition, the
// aggregate flag, and the ids of its entity and its parent. Roles keep the order the iterator
// gives.
std::vector<RoleValues> RolesOf(const ARelationship& join) {
    std::vector<RoleValues> roles;
    for (RelArgIter<ARole> role = join.GetRoles(); !role.AtEnd(); ++role) {
        Multiplicity multiplicity;
        (*role)->GetMultiplicity(multiplicity);
        roles.emplace_back(multiplicity.ToMultiplicityDefn(), (*role)->IsAggregate(), IdOf((*role)->GetEntity()),
                           IdOf((*role)->GetParent()));
    }
    return roles;
}

inline void CompareBusiness(const ARelationship&, const ARelationship&, const SameValues<ARelationship>& same) {
    same("GetRoles", [](const ARelationship& o) { return RolesOf(o); });
}

// Compares the objects of type T in the two gateways with ExpectSameObjectsBy. The
// requires-expression decides at compile time whether a CompareBusiness overload for T exists;
// types without one get only the generic comparison.
template <class T>
void ExpectSameBusinessObjects(const ARpGateway& original, const ARpGateway& copy, const std::set<VoidID>& fullySet,
                               bool sameUids) {
    ExpectSameObjectsBy<T>(original, copy, fullySet, sameUids, [](const T& a, const T& b, const SameValues<T>& same) {
        if constexpr (requires { CompareBusiness(a, b, same); }) CompareBusiness(a, b, same);
    });
}

// Explicit instantiations for every type that ExpectSameBusinessModel uses, so callers in other
// files can link to these definitions.
template void ExpectSameBusinessObjects<ASubjectArea>(const ARpGateway&, const ARpGateway&, const std::set<VoidID>&,
                                                      bool);
template void ExpectSameBusinessObjects<ALogicalTable>(const ARpGateway&, const ARpGateway&, const std::set<VoidID>&,
                                                       bool);
template void ExpectSameBusinessObjects<AAttribute>(const ARpGateway&, const ARpGateway&, const std::set<VoidID>&,
                                                    bool);
template void ExpectSameBusinessObjects<AAttributeDefn>(const ARpGateway&, const ARpGateway&, const std::set<VoidID>&,
                                                        bool);
template void ExpectSameBusinessObjects<AKey>(const ARpGateway&, const ARpGateway&, const std::set<VoidID>&, bool);
template void ExpectSameBusinessObjects<ALogicalForeignKey>(const ARpGateway&, const ARpGateway&,
                                                            const std::set<VoidID>&, bool);
template void ExpectSameBusinessObjects<ALogicalSourceFolder>(const ARpGateway&, const ARpGateway&,
                                                              const std::set<VoidID>&, bool);
template void ExpectSameBusinessObjects<ALogicalDisplayFolder>(const ARpGateway&, const ARpGateway&,
                                                               const std::set<VoidID>&, bool);
template void ExpectSameBusinessObjects<ALogicalTableSource>(const ARpGateway&, const ARpGateway&,
                                                             const std::set<VoidID>&, bool);
template void ExpectSameBusinessObjects<ARelationship>(const ARpGateway&, const ARpGateway&, const std::set<VoidID>&,
                                                       bool);

// Compares the business layer type by type in a fixed order. Attribute definitions are compared
// only when withDefinitions is set.
void ExpectSameBusinessModel(const ARpGateway& original, const ARpGateway& copy, const std::set<VoidID>& fullySet,
                             bool withDefinitions, bool sameUids) {
    ExpectSameBusinessObjects<ASubjectArea>(original, copy, fullySet, sameUids);
    ExpectSameBusinessObjects<ALogicalTable>(original, copy, fullySet, sameUids);
    ExpectSameBusinessObjects<AAttribute>(original, copy, fullySet, sameUids);
    if (withDefinitions) ExpectSameBusinessObjects<AAttributeDefn>(original, copy, fullySet, sameUids);
    ExpectSameBusinessObjects<AKey>(original, copy, fullySet, sameUids);
    ExpectSameBusinessObjects<ALogicalForeignKey>(original, copy, fullySet, sameUids);
    ExpectSameBusinessObjects<ALogicalSourceFolder>(original, copy, fullySet, sameUids);
    ExpectSameBusinessObjects<ALogicalDisplayFolder>(original, copy, fullySet, sameUids);
    ExpectSameBusinessObjects<ALogicalTableSource>(original, copy, fullySet, sameUids);
    ExpectSameBusinessObjects<ARelationship>(original, copy, fullySet, sameUids);
}

// Builds an element as text: the opening tag with the object's identity and the given attributes,
// a newline, the children, then the closing tag. For example, tag X with no children gives "<X" +
// identity + attributes + ">\n</X>\n".
std::string Element(const std::string& tag, const VoidRef& object, const std::string& attributes,
                    const std::string& children) {
    return "<" + tag + IdentityOf(object) + attributes + ">\n" + children + "</" + tag + ">\n";
}

// Gives one reference by uid per member, in the given order. No members gives just the opening and
// closing lines.
std::string List(const std::string& name, std::initializer_list<VoidRef> members) {
    std::string text = "<" + name + ">\n";
    for (const VoidRef& member : members) text += RefByUid(member);
    return text + "</" + name + ">\n";
}

std::string Utf8DeclareScript(const std::string& elements) {
    std::string script = DeclareScript(elements);
    // Replaces the first occurrence of the 10 characters iso-8859-1. If DeclareScript's text
    // lacked them, find would return npos and replace would throw std::out_of_range.
    script.replace(script.find("iso-8859-1"), 10, "UTF-8");
    return script;
}

// Writes the elements as a UTF-8 script to a file under a directory local to this call, then
// executes that file against the gateway with the given schema.
Execution RunUtf8Elements(ARpGateway& gateway, const std::string& elements, const std::string& schema) {
    TempDir dir;
    const std::string path = dir.File("script.xml");
    WriteFile(path, Utf8DeclareScript(elements));
    return ExecuteScript(gateway, path, schema);
}

}  // namespace qxtest
