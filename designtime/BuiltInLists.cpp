/*
 * Holds the texts of the built-in drop lists as constant tables and looks them up in both
 * directions: from a button to its list, and from a line of text back to a button. kLists ties
 * each text table to its button and caption, while kRecognitionOrder names the same buttons in the
 * order in which a line is tested. Recognition resolves its IDs through FindBuiltInList, so the
 * two tables have to be changed together. The data is static and constant, so the spans and
 * pointers handed out stay valid for the whole run and callers must not free them.
 */
#include "designtime/BuiltInLists.h"

#include "resources/DropListDataDialog.h"

#include <array>

namespace kel {

namespace {

using namespace res;

// Taxpayer/Spouse
constexpr const char* const kTaxpayerSpouse[] = {
    "Taxpayer",
    "Spouse  ",
    "Joint   ",
};

// States
constexpr const char* const kStates[] = {
    "AL", "AK", "AR", "AZ", "CA", "CO", "CT", "DC", "DE", "FL",   "GA",          "HI",  "IA",  "ID",
    "IL", "IN", "KS", "KY", "LA", "MA", "MD", "ME", "MI", "MN",   "MO",          "MS",  "MT",  "NE",
    "NH", "NJ", "NM", "NV", "NY", "NC", "ND", "OH", "OK", "OR",   "PA",          "RI",  "SC",  "SD",
    "TN", "TX", "UT", "VA", "VT", "WA", "WI", "WV", "WY", "Guam", "Puerto Rico", "APO", "FPO",
};

// Countries
constexpr const char* const kCountries[] = {
    "Algeria             ", "Argentina           ", "Australia           ", "Austria             ",
    "Barbados            ", "Belgium             ", "Brazil              ", "Canada              ",
    "Cayman Island       ", "Channel Islands     ", "China               ", "Chile               ",
    "Colombia            ", "Cost  Rica          ", "Czech Rep           ", "Cyprus              ",
    "Denmark             ", "Dominican Rep       ", "Ecuador             ", "Egypt               ",
    "Finland             ", "France              ", "Germany             ", "Greece              ",
    "Guatemala           ", "Hong Kong           ", "Hungary             ", "Indonesia           ",
    "India               ", "Ireland             ", "Israel              ", "Italy               ",
    "Ivory Coast         ", "Japan               ", "Jamaica             ", "Kenya               ",
    "Korea, South        ", "Liechtenstein       ", "Luxembourg          ", "Malaysia            ",
    "Malta               ", "Mexico              ", "Morocco             ", "Netherlands         ",
    "Netherlands Antilles", "New Zealand         ", "Nigeria             ", "Norway              ",
    "Pakistan            ", "Panama              ", "Peru                ", "Philippines         ",
    "Poland              ", "Portugal            ", "Puerto Rico         ", "Russia              ",
    "Saudi Arabia        ", "Singapore           ", "Slovakia            ", "South Africa        ",
    "Spain               ", "Sweden              ", "Switzerland         ", "Taiwan              ",
    "Thailand            ", "Turkey              ", "United Arab E       ", "UK                  ",
    "USA                 ", "Uzbekistan          ", "Venezuela           ", "Vietnam             ",
    "Zaire               ", "Various             ",
};

// Currency
constexpr const char* const kCurrency[] = {
    "Argentina Peso - A ", "Australia - $A     ", "Austria - Sch      ", "Belgium - BF       ", "Brazil - Cr$       ",
    "Canada - Can$      ", "China  - RMBY      ", "Chile  - Ch$       ", "Colombia -Col$     ", "Czech Rep - Kcs    ",
    "Denmark - DKr      ", "Dominican Rep - DR$", "Ecuador - S/       ", "Egypt   - LE       ", "Ireland - IRPound  ",
    "Finland - Fmk      ", "France - FFr       ", "Germany - DM       ", "Greece - Dr        ", "Hong Kong - HK$    ",
    "Hungary - Ft       ", "Indonesia - Rp     ", "India - Re         ", "Israel - NIS       ", "Italy - Lira       ",
    "Japan - Yen        ", "Kenya - KSh        ", "Korea,South - Won  ", "Luxembourg - Lf    ", "Malaysia - M$      ",
    "Mexico - Peso      ", "Morocco - DH       ", "Netherlands - Gld  ", "New Zealand - NZ$  ", "Nigeria - Naira    ",
    "Norway - NKr       ", "Pakistan - PRp     ", "Peru - New Sol     ", "Poland - Zl        ", "Portugal - Esc     ",
    "Puerto Rico - US$  ", "Russia - Ruble     ", "Saudi Arabia - SRls", "Singapore - S$     ", "Slovakia - SC      ",
    "South Africa - SAR ", "Spain - Pta        ", "Sweden - SKr       ", "Switzerland - SFr  ", "Taiwan - NT$       ",
    "Thailand - Baht    ", "Turkey - LT        ", "United Arab E - Dh ", "UK - Pound         ", "USA - US$          ",
    "Venzuela - Bolivar ", "Vietnam - VND      ",
};

// Localities
constexpr const char* const kLocalities[] = {
    "Detroit      ", "Grand Rapids ", "New York City", "Yonkers      ", "Other        ",
};

// Box13 Codes
constexpr const char* const kBox13Codes[] = {
    "D", "E", "F", "G", "H", "P", "R", "S", "T",
};

// Dividends
constexpr const char* const kDividends[] = {
    "Regular   ",
    "Tax-exempt",
    "US Govt.  ",
};

// Yes or No
constexpr const char* const kYesOrNo[] = {
    "Yes",
    "No ",
};

// Keogh
constexpr const char* const kKeogh[] = {
    "Defined Contrib",
    "Defined Benefit",
    "Profit Sharing ",
};

// Short/Long Term Invst
constexpr const char* const kShortLongTerm[] = {
    "Inherited @ 20%", "Inherited @ 28%", "LongTerm @ 20% ", "LongTerm @ 28% ", "ShortTerm      ", "Dates Entered  ",
};

// Each span takes its length from the array it is built on, so adding an item to a list needs no
// count here. The first item of a list is also its recognition key: putting another one in front
// changes what RecognizeBuiltInList matches. The number of rows is fixed in the type, so a new
// list needs a larger count, a row here and an entry in kRecognitionOrder, without which it can be
// picked but is not recognized.
constexpr std::array<BuiltInList, 10> kLists = {{
    {IDC_DROPLIST_TAXPAYER_SPOUSE, "Taxpayer/Spouse", kTaxpayerSpouse},
    {IDC_DROPLIST_STATES, "States", kStates},
    {IDC_DROPLIST_COUNTRIES, "Countries", kCountries},
    {IDC_DROPLIST_CURRENCY, "Currency", kCurrency},
    {IDC_DROPLIST_LOCALITIES, "Localities", kLocalities},
    {IDC_DROPLIST_BOX13_CODES, "Box13 Codes", kBox13Codes},
    {IDC_DROPLIST_DIVIDENDS, "Dividends", kDividends},
    {IDC_DROPLIST_YES_OR_NO, "Yes or No", kYesOrNo},
    {IDC_DROPLIST_KEOGH, "Keogh", kKeogh},
    {IDC_DROPLIST_SHORT_LONG_TERM, "Short/Long Term Invst", kShortLongTerm},
}};

// Localities before Box13 Codes ("Detroit" holds a D), Keogh before it too.
constexpr int kRecognitionOrder[] = {
    IDC_DROPLIST_STATES,          IDC_DROPLIST_COUNTRIES,       IDC_DROPLIST_CURRENCY,    IDC_DROPLIST_LOCALITIES,
    IDC_DROPLIST_TAXPAYER_SPOUSE, IDC_DROPLIST_KEOGH,           IDC_DROPLIST_BOX13_CODES, IDC_DROPLIST_YES_OR_NO,
    IDC_DROPLIST_DIVIDENDS,       IDC_DROPLIST_SHORT_LONG_TERM,
};

}  // namespace

// Gives a view of kLists itself, with no copy made, in the order of its rows.
std::span<const BuiltInList> BuiltInLists() { return kLists; }

// A linear search over the ten rows; if two rows had the same ID, the earlier one would be found.
const BuiltInList* FindBuiltInList(int nButtonId) {
  // The loop variable has to stay a reference: its address is returned, and the address of a loop
  // copy would dangle as soon as the function ends.
  for (const BuiltInList& list : kLists)
    if (list.nButtonId == nButtonId) return &list;
  // Callers with an ID from elsewhere must test for this result before they use the list.
  return nullptr;
}

// Tests the line against the first item of each list and stops at the first hit. The match may lie
// anywhere in the line, so "TOTAL" gives the States button because it contains "AL". Blanks that
// pad a first item are part of the key: "Detroit" with its six blanks gives Localities, but
// without them it passes that list and Taxpayer/Spouse and Keogh, and gives Box13 Codes through
// its D.
int RecognizeBuiltInList(const CString& firstLine) {
  // The result of FindBuiltInList is used without a null test, which holds because each ID in
  // kRecognitionOrder has a row in kLists, and front() needs each list to have at least one item.
  // Find gives a position, so 0 is a match at the start of the line and counts as a hit.
  for (int nButtonId : kRecognitionOrder)
    if (firstLine.Find(FindBuiltInList(nButtonId)->items.front()) >= 0) return nButtonId;
  // An empty line ends here, since none of the first items is empty.
  return -1;
}

}  // namespace kel
