/*
 * Tests BuildQuery, which turns search criteria into a statement. The statement is the
 * CatalogueBaseSQL select, at most one where condition, "order by Id" and an optional LIMIT 200.
 * Typed text goes only into bound parameters. The parameterised cases fix which criterion wins
 * when several are set, where exact matching switches like to equals, which list indexes give
 * which fixed conditions, and when a serial number is rejected. Further tests check the text
 * without the limit, the exact base text, and that typed text never appears in the SQL itself.
 */
#include "app/BuildQuery.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>

namespace {

// Builds the text a case expects with BuildQuery's spacing. Conditions end in a blank and the
// fixed parts start with one, so "name1 like ? " gives base + " where name1 like ?  order by Id
// LIMIT 200 ", with two blanks at each join.
std::string Expected(const std::string& condition, bool limit = true)
{
    std::string sql = CatalogueBaseSQL;
    if (!condition.empty())
        sql += " where " + condition;
    sql += " order by Id ";
    if (limit)
        sql += " LIMIT 200 ";
    return sql;
}

// One table row: a name shown on failure, a setter applied to a default TSearchCriteria, and the
// expected condition, bound value and rejection flag.
struct Case {
    const char* what;
    std::function<void(TSearchCriteria&)> set;
    std::string condition;                  // "" for none
    std::optional<TParameterValue> param;       // the one bound value, if any
    // True when IndexNo is set but not a usable number. The statement then keeps whatever
    // condition the other criteria gave.
    bool rejected = false;
};

// gtest calls this to print a parameter in failure messages. Otherwise it would dump the bytes of
// the std::function member.
void PrintTo(const Case& c, std::ostream* out)
{
    *out << c.what;
}

class BuildQueryCases : public testing::TestWithParam<Case> {};

TEST_P(BuildQueryCases, MakesTheStatement)
{
    const Case& c = GetParam();
    TSearchCriteria criteria;
    c.set(criteria);
    const TSearchStatement statement = BuildQuery(criteria);
    // Expected always appends the limit because a default TSearchCriteria has Limit200 set, as the
    // untouched-page case shows.
    EXPECT_EQ(statement.SQL, Expected(c.condition));
    if (c.param) {
        ASSERT_EQ(statement.Params.size(), 1u);
        EXPECT_EQ(statement.Params[0], *c.param);
    } else {
        EXPECT_TRUE(statement.Params.empty());
    }
    EXPECT_EQ(statement.IndexNoRejected, c.rejected);
}

// Like cases bind it wrapped in % on both sides, and exact cases bind it bare.
const std::string Name("苯");
using S = std::string;

// The cases fix the precedence: alias over product name, a batch index over names and CAS, English
// name over batch, hazard class over CAS, the drug list over hazard class, and serial number over
// everything. CAS and hazard class ignore ExactMatch. Index 0 adds nothing, and so do separator
// rows 1 and 6 and the empty item 8. A serial number must be plain ASCII digits within 2147483647.
// The name generator uses the index because gtest names may not hold blanks or non-Latin text.
INSTANTIATE_TEST_SUITE_P(
    Criteria, BuildQueryCases,
    testing::Values(
        Case{"untouched page", [](auto&) {}, "", {}},
        Case{"cleared page", [](auto& c) { c.PiciIndex = 0; c.QtIndex = 0; }, "", {}},
        Case{"product name contains", [](auto& c) { c.Name1 = Name; }, "name1 like ? ", S("%苯%")},
        Case{"product name exact", [](auto& c) { c.Name1 = Name; c.ExactMatch = true; }, "name1 = ? ", S("苯")},
        Case{"alias wins over product name", [](auto& c) { c.Name1 = "x"; c.Name2 = "纯苯"; }, "name2 like ? ", S("%纯苯%")},
        Case{"alias exact", [](auto& c) { c.Name2 = "纯苯"; c.ExactMatch = true; }, "name2 = ? ", S("纯苯")},
        Case{"CAS always equality", [](auto& c) { c.CasNo = "71-43-2"; }, "A.cas = ? ", S("71-43-2")},
        Case{"CAS ignores exact match", [](auto& c) { c.CasNo = "71-43-2"; c.ExactMatch = true; }, "A.cas = ? ", S("71-43-2")},
        Case{"batch 1 over names and CAS", [](auto& c) { c.Name1 = "x"; c.CasNo = "1"; c.PiciIndex = 1; }, "Iadmin_no > 0 ", {}},
        Case{"batch 2", [](auto& c) { c.Name2 = "x"; c.PiciIndex = 2; }, "Iadmin_no = 1 ", {}},
        Case{"batch 3", [](auto& c) { c.PiciIndex = 3; }, "Iadmin_no = 2 ", {}},
        Case{"batch 0 sets nothing", [](auto& c) { c.Name1 = Name; c.PiciIndex = 0; }, "name1 like ? ", S("%苯%")},
        Case{"English name over batch", [](auto& c) { c.PiciIndex = 1; c.EngName = "benz"; }, "name_eng like ? ", S("%benz%")},
        Case{"English name exact", [](auto& c) { c.EngName = "benzene"; c.ExactMatch = true; }, "name_eng = ? ", S("benzene")},
        Case{"hazard class from the shown text", [](auto& c) { c.CasNo = "1"; c.DangTypesIndex = 3; c.DangTypesText = "易燃气溶胶"; }, "dangtypes like ? ", S("%易燃气溶胶%")},
        Case{"hazard class always containment", [](auto& c) { c.DangTypesIndex = 1; c.DangTypesText = "爆炸物"; c.ExactMatch = true; }, "dangtypes like ? ", S("%爆炸物%")},
        Case{"typed hazard class", [](auto& c) { c.DangTypesIndex = -1; c.DangTypesText = "腐蚀"; }, "dangtypes like ? ", S("%腐蚀%")},
        Case{"typed empty hazard class", [](auto& c) { c.DangTypesIndex = -1; c.DangTypesText = ""; }, "dangtypes like ? ", S("%%")},
        Case{"hazard index 0 ignores its text", [](auto& c) { c.DangTypesText = "爆炸物"; }, "", {}},
        Case{"drug precursors", [](auto& c) { c.DangTypesIndex = 2; c.QtIndex = 2; }, " drugchem > 0 ", {}},
        Case{"drug category 1", [](auto& c) { c.QtIndex = 3; }, " drugchem = 1 ", {}},
        Case{"drug category 2", [](auto& c) { c.QtIndex = 4; }, " drugchem = 2 ", {}},
        Case{"drug category 3", [](auto& c) { c.QtIndex = 5; }, " drugchem = 3 ", {}},
        Case{"explosive precursors", [](auto& c) { c.QtIndex = 7; }, " exploidchem > 0 ", {}},
        Case{"separator row 1", [](auto& c) { c.Name1 = Name; c.QtIndex = 1; }, "name1 like ? ", S("%苯%")},
        Case{"separator row 6", [](auto& c) { c.QtIndex = 6; }, "", {}},
        Case{"empty last item", [](auto& c) { c.QtIndex = 8; }, "", {}},
        Case{"serial number over everything", [](auto& c) { c.Name1 = "x"; c.Name2 = "y"; c.CasNo = "z"; c.PiciIndex = 1; c.EngName = "e"; c.DangTypesIndex = 1; c.QtIndex = 7; c.IndexNo = "46"; }, "index_id = ? ", TParameterValue(46)},
        Case{"two zeros are the number 0", [](auto& c) { c.IndexNo = "00"; }, "index_id = ? ", TParameterValue(0)},
        Case{"largest serial number", [](auto& c) { c.IndexNo = "2147483647"; }, "index_id = ? ", TParameterValue(2147483647)},
        Case{"empty serial number rejected", [](auto& c) { c.IndexNo = ""; }, "", {}, true},
        Case{"letters rejected, earlier condition kept", [](auto& c) { c.Name1 = Name; c.IndexNo = "abc"; }, "name1 like ? ", S("%苯%"), true},
        Case{"rejected with explosive list", [](auto& c) { c.QtIndex = 7; c.IndexNo = "x"; }, " exploidchem > 0 ", {}, true},
        Case{"blank before digits rejected", [](auto& c) { c.IndexNo = " 46"; }, "", {}, true},
        Case{"sign rejected", [](auto& c) { c.IndexNo = "-1"; }, "", {}, true},
        Case{"full-width digits rejected", [](auto& c) { c.IndexNo = "４６"; }, "", {}, true},
        Case{"too large rejected", [](auto& c) { c.IndexNo = "2147483648"; }, "", {}, true},
        Case{"one blank is a name", [](auto& c) { c.Name1 = " "; }, "name1 like ? ", S("% %")},
        Case{"quote is part of the value", [](auto& c) { c.Name1 = "2,2'-偶氮"; }, "name1 like ? ", S("%2,2'-偶氮%")},
        Case{"wildcards kept", [](auto& c) { c.Name2 = "a%b_c"; }, "name2 like ? ", S("%a%b_c%")}),
    [](const testing::TestParamInfo<Case>& info) { return "case" + std::to_string(info.index); });

TEST(BuildQuery, WithoutLimitEndsWithTheOrdering)
{
    TSearchCriteria criteria;
    criteria.Limit200 = false;
    // With Limit200 cleared the text ends at " order by Id ".
    EXPECT_EQ(BuildQuery(criteria).SQL, Expected("", false));
}

TEST(BuildQuery, BaseTextIsExact)
{
    const std::string base =
        " SELECT A.id,index_id, name1,name2, name_eng, A.cas as CAS, dangtypes,  Iadmin_no, specialadmin, remarks, "
        "A.drugchem, A.exploidchem, B.html_file  FROM hazardous_chemicals A Left JOIN  hazardous_chemicals_msds B  "
        "ON A.cas = B.cas";
    // Checks the literal itself first, so an edit to it fails here rather than as an unclear
    // mismatch below.
    ASSERT_EQ(base.size(), 228u);
    TSearchCriteria criteria;
    criteria.PiciIndex = 2;
    // PiciIndex 2 gives a condition with no bound value, so the whole text can be compared
    // literally.
    EXPECT_EQ(BuildQuery(criteria).SQL, base + " where Iadmin_no = 1  order by Id  LIMIT 200 ");
}

// Typed texts never reach the statement text, whatever they hold.
TEST(BuildQuery, TypedTextNeverEntersTheStatement)
{
    // Quotes, comment markers, a 10001-character text, an embedded NUL and bytes that are not
    // text. The three-argument constructor keeps the NUL that a plain literal would stop at.
    const std::string hostile[] = {"'; DROP TABLE hazardous_chemicals; --", "\\'", "\" OR 1=1 --",
                                   std::string(10000, 'x') + "'", std::string("a\0b", 3), "\xff\xfe'"};
    for (const std::string& text : hostile) {
        for (int field = 0; field < 5; ++field) {
            TSearchCriteria criteria;
            // Same order as the loop index. Field 4 is the hazard class text, which only counts
            // when DangTypesIndex is -1, so that case sets it.
            std::string* targets[] = {&criteria.Name1, &criteria.Name2, &criteria.CasNo, &criteria.EngName,
                                      &criteria.DangTypesText};
            *targets[field] = text;
            if (field == 4)
                criteria.DangTypesIndex = -1;
            const TSearchStatement statement = BuildQuery(criteria);
            // The text must be absent from the SQL, and the SQL must still start with the base.
            // find is used on the bound string because like conditions wrap the text in %.
            EXPECT_EQ(statement.SQL.find(text), std::string::npos);
            EXPECT_EQ(statement.SQL.rfind(CatalogueBaseSQL, 0), 0u);
            ASSERT_EQ(statement.Params.size(), 1u);
            EXPECT_NE(std::get<std::string>(statement.Params[0]).find(text), std::string::npos);
        }
    }
}

} // namespace
