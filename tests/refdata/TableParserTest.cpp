/*
 * Checks the two steps that turn tab-separated text into typed rows. LoadTableByText splits the
 * text into a TableInfo, which maps a row's first cell to its cells by column name, all still
 * strings. LoadByTable then converts the cells into row objects and stores them by converted key
 * in a table such as the static cacheMap. Bad cells are logged, so the tests read the fixture's
 * log beside the values. The arguments 2 and 3 are the line of the column names and the first data
 * line.
 */
#include <gtest/gtest.h>

#include "refdata/D2TableMgr.h"
#include "refdata/RefFloor.h"
#include "refdata/RefMap.h"
#include "refdata/RefProduct.h"
#include "refdata/RefUpgrade.h"
#include "support/GameFixture.h"

namespace {

using engine::LogLevel;

class TableParserTest : public GameFixture {};

const char* kFloorHead =
    "floors\nFloorID\tFactory\tGrindRate\tUnlockTime\tFactoryType\tProductID\tProductType\tTipModel\n";

TEST_F(TableParserTest, LfCrlfAndMissingFinalLineFeedGiveTheSameRows) {
    const std::string lf = "products\nLv\tSpeed\n1\t0.5\n2\t0.75\n";
    const std::string crlf = "products\r\nLv\tSpeed\r\n1\t0.5\r\n\r\n2\t0.75\r\n";
    const std::string noFinal = "products\nLv\tSpeed\n1\t0.5\n2\t0.75";
    for (const std::string& text : {lf, crlf, noFinal}) {
        TableInfo info = D2TableMgr::LoadTableByText("product", text, 2, 3);
        ASSERT_EQ(info.size(), 2u) << text;
        EXPECT_EQ(info.begin()->first, "1");
        EXPECT_EQ(info.at("2").at("Speed"), "0.75");  // the carriage return is trimmed off the cell
    }
    EXPECT_FALSE(log.Has(LogLevel::Error, "这是一个空行,表:product , 行:4"));
}

TEST_F(TableParserTest, BlankLineBeforeTheColumnNamesCountsOnlyWithCarriageReturns) {
    TableInfo lf = D2TableMgr::LoadTableByText("product", "products\n\nLv\tSpeed\n1\t0.5\n", 2, 3);
    EXPECT_EQ(lf.size(), 1u);
    TableInfo crlf = D2TableMgr::LoadTableByText("product", "products\r\n\r\nLv\tSpeed\r\n1\t0.5\r\n", 2, 3);
    EXPECT_TRUE(crlf.empty());
    EXPECT_TRUE(log.Has(LogLevel::Error, "ParseTable fieldCnt null(fieldLine: 2), name: product"));
}

TEST_F(TableParserTest, SingleCellLinesShortRowsAndDuplicateFirstCells) {
    TableInfo info = D2TableMgr::LoadTableByText(
        "product", "p\nLv\tSpeed\tExtra\n7\n1\t0.5\n1\t0.9\n2\t\t\tignored\n", 2, 3);
    EXPECT_TRUE(log.Has(LogLevel::Error, "这是一个空行,表:product , 行:3"));
    ASSERT_EQ(info.size(), 2u);
    EXPECT_EQ(info.at("1").at("Speed"), "0.5");  // the earlier row stays
    EXPECT_TRUE(log.Contains("key:1, line:5"));
    EXPECT_EQ(info.at("2").at("Extra"), "");
    EXPECT_EQ(info.at("2").size(), 3u);

    TableInfo one = D2TableMgr::LoadTableByText("units", "u\nPart\nK\n", 2, 3);
    EXPECT_EQ(one.size(), 1u);  // a one-column table takes single cells
}

TEST_F(TableParserTest, RepeatedColumnNamesTakeTheLaterCell) {
    // Read in column order, "Speed" first meets its earlier column: the later one must still win.
    auto info =
        D2TableMgr::LoadTableByText("product", "p\nLv\tSpeed\tSpeed\tLv\n1\t0.5\t0.9\t4\n2\t0.25\n", 2, 3);
    ASSERT_EQ(info.size(), 2u);
    EXPECT_EQ(info.at("1").size(), 2u);
    EXPECT_EQ(info.at("1").at("Speed"), "0.9");
    EXPECT_EQ(info.at("2").at("Speed"), "");  // the later column is missing on a short row
    EXPECT_THROW((void)info.at("1").at("speed"), std::out_of_range);  // names are case-sensitive
    // The parser keys rows by their first cell, but this step uses the Lv column, where the later
    // one wins. Row "1" therefore lands under 4, and row "2", whose later Lv is missing, under 0.
    D2TableMgr::LoadByTable(RefProduct::cacheMap, info);
    ASSERT_NE(RefProduct::GetRef(4), nullptr);
    EXPECT_EQ(RefProduct::GetRef(4)->Speed, 0.9f);
    EXPECT_EQ(RefProduct::GetRef(0)->Speed, 0.0f);
}

TEST_F(TableParserTest, RowsOutliveTheTextAndTheFirstTableInfo) {
    TableInfo kept;
    {
        // Forty characters outgrow the in-place buffer of common std::string implementations, so a
        // view into this text would show the overwriting below.
        std::string text = "p\nLv\tSpeed\n" + std::string(40, '1') + "\t" + std::string(40, '2') + "\n";
        TableInfo first = D2TableMgr::LoadTableByText("product", text, 2, 3);
        kept = first;
        text.assign(text.size(), 'x');
    }
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(kept.begin()->first, std::string(40, '1'));
    EXPECT_EQ(kept.begin()->second.at("Speed"), std::string(40, '2'));
}

TEST_F(TableParserTest, ShortRowsReadAsEmptyCells) {
    // The row fills two of eight columns. The other cells read as empty, which converts to 0 or
    // the enumeration's default and keeps the row.
    auto info = D2TableMgr::LoadTableByText("floor", std::string(kFloorHead) + "5\t1\n", 2, 3);
    D2TableMgr::LoadByTable(RefFloor::cacheMap, info);
    const RefFloor* f = RefFloor::GetRef(5);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->GrindRate, 0);
    EXPECT_EQ(f->UnlockTime, 0.0f);
    EXPECT_EQ(f->ProductType, ProductType{});
    EXPECT_EQ(f->TipModel, 0);
}

TEST_F(TableParserTest, KeysConvertingToTheSameValueAndNonNumericKeys) {
    auto info = D2TableMgr::LoadTableByText("product", "p\nLv\tSpeed\n0\t1\nabc\t2\n+3\t3\n3\t4\n", 2, 3);
    ASSERT_EQ(info.size(), 4u);  // raw cells differ, so the parser keeps all four
    // Conversion turns "abc" into 0 and "+3" into 3, so four rows become two. Here the later row
    // wins, the reverse of the parser's rule for equal first cells.
    D2TableMgr::LoadByTable(RefProduct::cacheMap, info);
    EXPECT_EQ(RefProduct::cacheMap.size(), 2u);
    EXPECT_EQ(RefProduct::GetRef(0)->Speed, 2.0f);  // "abc" is key 0 and replaces the earlier 0
    EXPECT_EQ(RefProduct::GetRef(3)->Speed, 4.0f);
    EXPECT_EQ(RefProduct::GetRef(3)->line, 6);
    EXPECT_TRUE(log.Has(LogLevel::Info, "LoadTable:<product> end !!! cnt:2"));
    EXPECT_EQ(RefProduct::GetRef(9), nullptr);
    EXPECT_TRUE(log.Has(LogLevel::Error, "error RefProduct key:9"));
}

TEST_F(TableParserTest, EnumNamesInAnyCaseNumbersAndUnknownNames) {
    auto info = D2TableMgr::LoadTableByText("floor",
                                            std::string(kFloorHead) +
                                                "1\t1\t1\t2\tchicken\t101\tegg\t0\n"
                                                "2\t1\t1\t2\tCHICKEN\t101\t2\t0\n"
                                                "3\t1\t1\t2\tChicken\t101\tBacon\t0\n"
                                                "4\t1\t1\t2.5\tChicken\t101\t\t0\n",
                                            2, 3);
    // Enumeration cells take a name in any case or a number, so "2" is Milk. An unknown name drops
    // its whole row, while the empty cell of row 4 does not.
    D2TableMgr::LoadByTable(RefFloor::cacheMap, info);
    ASSERT_NE(RefFloor::cacheMap.Find(1), nullptr);
    EXPECT_EQ(RefFloor::cacheMap.Find(1)->ProductType, ProductType::Egg);
    EXPECT_EQ(RefFloor::cacheMap.Find(1)->FactoryType, FactoryType::Chicken);
    EXPECT_EQ(RefFloor::cacheMap.Find(2)->ProductType, ProductType::Milk);
    EXPECT_EQ(RefFloor::cacheMap.Find(1)->UnlockTime, 2.0f);
    EXPECT_EQ(RefFloor::cacheMap.Find(3), nullptr);
    EXPECT_TRUE(log.Has(LogLevel::Error, "floor表第5行解析错误 字段填写错误或是枚举不存在或是存在空行"));
    EXPECT_TRUE(log.Contains("Bacon"));
    EXPECT_EQ(RefFloor::cacheMap.Find(4)->UnlockTime, 0.0f);  // a fraction reads as 0
    EXPECT_TRUE(log.Has(LogLevel::Info, "LoadTable:<floor> end !!! cnt:3"));
}

TEST_F(TableParserTest, MalformedCellsUseDefaultsAndNameTheCell) {
    auto info = D2TableMgr::LoadTableByText(
        "map", "m\nIndex\tMapName\tShowZoo\tFactoryType\n1\tA\tyes\tCow\n2\tB\tTRUE\tCow\n", 2, 3);
    D2TableMgr::LoadByTable(RefMap::cacheMap, info);
    EXPECT_FALSE(RefMap::GetRef(1)->ShowZoo);
    EXPECT_TRUE(log.Has(LogLevel::Error, "表\"RefMap\"：第3行第ShowZoo列数据填写错误: yes"));
    EXPECT_TRUE(RefMap::GetRef(2)->ShowZoo);

    // A column absent from the header differs from an empty cell under an existing one, which
    // would give the default and keep the row.
    auto missing = D2TableMgr::LoadTableByText("map", "m\nIndex\tMapName\n7\tA\n", 2, 3);
    D2TableMgr::LoadByTable(RefMap::cacheMap, missing);  // the enumeration column is missing: row dropped
    EXPECT_EQ(RefMap::cacheMap.Find(7), nullptr);
    EXPECT_TRUE(log.Has(LogLevel::Error, "表\"RefMap\"：第3行第FactoryType列数据填写错误: "));
}

TEST_F(TableParserTest, NumbersFollowTheInvariantCulture) {
    auto info = D2TableMgr::LoadTableByText(
        "upgrade",
        "u\nIndex\tWorldID\tUpgradeType\tName\tIcon\tDesc\tBaseCost\tProfit\tProfitType\tMax\tGrindRate\n"
        "1\t100\tCommon\tn\ti\td\t1.5\t0,5\tRevenue\t 10 \t1e1\n",
        2, 3);
    D2TableMgr::LoadByTable(RefUpgrade::cacheMap, info);
    const RefUpgrade* u = RefUpgrade::GetRef(1);
    ASSERT_NE(u, nullptr);
    // BaseCost reads whole numbers only, so "1.5" gives 0, not 1. A comma is no decimal sign, but
    // outer spaces and exponents are accepted.
    EXPECT_EQ(u->BaseCost, 0);
    EXPECT_EQ(u->Profit, 0.0f);
    EXPECT_EQ(u->Max, 10);
    EXPECT_EQ(u->GrindRate, 10.0f);
}

// A tiny row type to reach the list readers.
class ListRow : public RefBase {
public:
    std::vector<int> ids;
    std::vector<ProductType> kinds;
    std::vector<int> split;
    std::string GetFirstKeyName() const override { return "Id"; }
    std::string_view ClassName() const override { return "ListRow"; }
    void LoadByLine(const CellMap& v, int _line) override {
        // The base call must come first: the getters below receive only a column name and read the
        // cells it took in.
        RefBase::LoadByLine(v, _line);
        ids = GetList<int>("Ids");
        kinds = GetList<ProductType>("Kinds");
        // This overload splits the text it is handed, so its error can quote that text but not the
        // column.
        split = GetList<int>(GetString("Csv"), ',');
    }
};

TEST_F(TableParserTest, ListCellsKeepEmptyPiecesAndReportBadOnes) {
    RefTable<ListRow> rows;
    auto info = D2TableMgr::LoadTableByText(
        "list", "l\nId\tIds\tKinds\tCsv\n1\t1;;3\tegg;Wool;Ham\t4,x\n2\t\t\t\n", 2, 3);
    D2TableMgr::LoadByTable(rows, info);
    const ListRow* r = rows.Find(1);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->ids, (std::vector<int>{1, 0, 3}));
    // Inside a list an unknown name costs only its own element, which becomes the default; the row
    // stays.
    EXPECT_EQ(r->kinds, (std::vector<ProductType>{ProductType::Egg, ProductType::Wool, ProductType{}}));
    EXPECT_TRUE(log.Has(LogLevel::Error, "表\"ListRow\"：第3行第Kinds列数据填写错误: egg;Wool;Ham"));
    EXPECT_EQ(r->split, (std::vector<int>{4, 0}));
    EXPECT_TRUE(log.Has(LogLevel::Error, "字符串转换失败,原字符串为4,x"));
    EXPECT_TRUE(rows.Find(2)->ids.empty());
    EXPECT_TRUE(log.Has(LogLevel::Error, "原字符串：为空"));
}

TEST_F(TableParserTest, MissingAssetGivesAnEmptyTable) {
    EXPECT_TRUE(D2TableMgr::LoadTable(nullptr, 2, 3).empty());
    EXPECT_EQ(D2TableMgr::TableName<RefFloor>(), "floor");
    // The first three letters are cut whatever they are, and the rest is lowered: "ListRow" leaves
    // "tRow", then "trow".
    EXPECT_EQ(D2TableMgr::TableName<ListRow>(), "trow");
}

}  // namespace
