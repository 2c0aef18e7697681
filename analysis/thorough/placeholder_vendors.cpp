#include "analysis/thorough/placeholder_vendors.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "analysis/duplicates/text_keys.h"
#include "core/text/unicode_text.h"

namespace tessaline {
namespace {

// As users type them; compared in vendorKey form, or as written where that form is empty
// (scripts other than Latin, whose letters it drops).
constexpr std::array<std::string_view, 62> kPlaceholders{
    // English
    "n/a", "na", "n.a.", "none", "nil", "null", "unknown", "not applicable", "not known", "various",
    "various vendors", "various suppliers", "sundry", "sundries", "sundry creditors", "misc",
    "miscellaneous", "other", "others", "cash", "petty cash", "tbd", "tba", "-", "--", "?",
    // German, French, Spanish, Portuguese, Turkish, Indonesian, Swahili, Vietnamese
    "diverse", "diverses", "verschiedene", "sonstige", "unbekannt", "nicht zutreffend", "bar",
    "divers", "inconnu", "non applicable", "espèces", "varios", "diversos", "desconocido",
    "no aplica", "efectivo", "vários", "não aplicável", "dinheiro", "çeşitli", "bilinmiyor",
    "nakit", "lain-lain", "tunai", "mbalimbali", "taslimu", "khác", "tiền mặt",
    // Russian, Chinese, Japanese, Korean, Arabic, Hindi
    "разные", "Разные", "其他", "諸口", "기타", "متفرقات"};

struct PlaceholderForms {
    std::vector<std::string> keys;     // vendorKey forms, for those that have one
    std::vector<std::string> written;  // the others, as written
};

const PlaceholderForms& placeholderForms() {
    static const PlaceholderForms forms = [] {
        PlaceholderForms made;
        for (const std::string_view text : kPlaceholders) {
            std::string key = vendorKey(text);
            if (key.empty()) {
                made.written.emplace_back(text);
            } else {
                made.keys.push_back(std::move(key));
            }
        }
        return made;
    }();
    return forms;
}

template <typename Strings>
bool holds(const Strings& strings, std::string_view text) {
    return std::find(strings.begin(), strings.end(), text) != strings.end();
}

}  // namespace

bool isPlaceholderVendor(std::string_view cell, std::string_view key) {
    const std::string_view trimmed = trimText(cell);
    if (trimmed.empty()) return true;
    const PlaceholderForms& forms = placeholderForms();
    if (!key.empty()) return holds(forms.keys, key);
    return holds(forms.written, trimmed) || holds(kPlaceholders, trimmed);
}

}  // namespace tessaline
