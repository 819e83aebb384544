// Digit grouping of displayed numbers, following the application's "LOCALE" property.
#include "FaynAppFramework/Foundation/Common.h"

#include "FaynAppFramework/Shell/FaynAppBase.h"

#include <unicode/locid.h>
#include <unicode/numfmt.h>
#include <unicode/unistr.h>

#include <memory>

namespace Fayn {

FaynString CommaSeperate(int theValue) {
  const FaynString aFallback = StrFormat(L"%d", theValue);

  // Without an application object (early start-up, tools, tests) the default locale applies.
  const FaynString aDefault = L"en_US";
  const std::string aLocaleName =
      WStringToString(gFaynAppBase != nullptr ? gFaynAppBase->GetString("LOCALE", aDefault) : aDefault);

  icu::Locale aLocale(aLocaleName.c_str());
  if (aLocale.isBogus()) aLocale = icu::Locale::getDefault();

  UErrorCode aStatus = U_ZERO_ERROR;
  std::unique_ptr<icu::NumberFormat> aFormatter(icu::NumberFormat::createInstance(aLocale, aStatus));
  if (U_FAILURE(aStatus) || aFormatter == nullptr) return aFallback;

  icu::UnicodeString aText;
  aFormatter->format(static_cast<int32_t>(theValue), aText);

  // The result is carried as Latin-1; a locale whose text needs more (other digits, narrow no-break
  // spaces) shows the plain number instead.
  FaynString aResult;
  for (int32_t i = 0; i < aText.length();) {
    const UChar32 c = aText.char32At(i);
    if (c < 0 || c > 0xFF) return aFallback;
    aResult += static_cast<wchar_t>(c);
    i += U16_LENGTH(c);
  }
  if (aResult.empty() || aResult.size() > 255) return aFallback;
  return aResult;
}

}  // namespace Fayn
