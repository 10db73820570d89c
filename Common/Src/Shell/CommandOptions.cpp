// The texts of the prompt bar's option menus: one fixed list of numbered texts per option-list code.
#include "Shell/CommandOptions.h"

#include "Foundation/StringTable.h"
#include "Shell/MenuBar.h"

namespace {

struct OptionList {
    int16_t code;
    uint32_t texts[9]; // 0 ends a shorter list
};

const OptionList kOptionLists[] = {
    {10,
     {StringNo(1840), StringNo(1841), StringNo(1842), StringNo(1843), StringNo(1844), StringNo(1845),
      StringNo(1846), StringNo(1847), StringNo(1848)}},
    {11, {StringNo(2240), StringNo(2241), StringNo(2242), StringNo(2243), StringNo(2244)}},
    {12, {StringNo(2250), StringNo(2251), StringNo(2252), StringNo(2253), StringNo(2254)}},
    {13,
     {StringNo(2256), StringNo(2257), StringNo(2258), StringNo(2259), StringNo(2260), StringNo(2261),
      StringNo(2262)}},
    {14, {StringNo(2263), StringNo(2264), StringNo(2265), StringNo(2266), StringNo(2267), StringNo(2268)}},
    {16, {StringNo(2289), StringNo(2290), StringNo(2291), StringNo(2292)}},
    {17, {StringNo(2295), StringNo(2296), StringNo(2297), StringNo(2298), StringNo(2299)}},
    {18, {StringNo(2301), StringNo(2302)}},
    {20, {StringNo(2309), StringNo(2310), StringNo(2311), StringNo(2312)}},
    {21, {StringNo(2320), StringNo(2321), StringNo(2322)}},
    {22, {StringNo(2323), StringNo(2324)}},
    {25, {StringNo(2314), StringNo(2315), StringNo(2316), StringNo(2317), StringNo(2318)}},
    {26, {StringNo(2289), StringNo(2290), StringNo(2291), StringNo(2292), StringNo(2293)}},
    {27, {StringNo(3442), StringNo(3443), StringNo(3444)}},
    {28, {StringNo(3446), StringNo(3447), StringNo(3448), StringNo(3449), StringNo(3450)}},
    {29, {StringNo(4611), StringNo(4612)}},
    {39, {StringNo(2245), StringNo(2246)}},
    {53, {StringNo(3452), StringNo(3453), StringNo(3454), StringNo(3455)}},
    {54, {StringNo(3457), StringNo(3458), StringNo(3459), StringNo(3460), StringNo(3461)}},
    {56, {StringNo(4931), StringNo(4932), StringNo(4933), StringNo(4934), StringNo(4935)}},
    {60, {StringNo(4937), StringNo(4938), StringNo(4939)}},
    {61, {StringNo(4948), StringNo(4949)}},
    {63, {StringNo(4941), StringNo(4942), StringNo(4943)}},
    {70, {StringNo(5424), StringNo(5425), StringNo(5426), StringNo(5427)}},
    {75,
     {StringNo(5799), StringNo(5800), StringNo(5801), StringNo(5802), StringNo(5803), StringNo(5804),
      StringNo(5805), StringNo(5806)}},
    {79, {StringNo(2304), StringNo(2305), StringNo(2306), StringNo(2307), StringNo(2374), StringNo(5859)}},
};

} // namespace

void CommandOptionList(int16_t code, String& out) {
    out.Clear();
    const OptionList* list = nullptr;
    for (const OptionList& candidate : kOptionLists) {
        if (candidate.code == code)
            list = &candidate;
    }
    if (!list)
        return;
    // The texts are gathered in a popup menu of the code's group and read back by position.
    PopupMenu popup(code);
    int16_t count = 0;
    for (uint32_t number : list->texts) {
        if (number == 0)
            break;
        StringRef text(number);
        popup.AddItem(++count, text.GetString());
    }
    for (int position = 1; position <= count; ++position) {
        String text = popup.GetItemText(position);
        if (text.IsEmpty())
            break;
        out += u'\x0001';
        out += text;
    }
}
