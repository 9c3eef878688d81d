/*
 * Derives an item's character and picture name from its number by range.
 */
#include <cstdio>

#include "common/TracingGameImageID.h"

namespace tracing_items {

char16_t CharFor(std::int32_t id) {
  if (id >= TGID_A && id <= TGID_Z) return char16_t(u'A' + id);
  if (id >= TGID_1 && id <= TGID_9) return char16_t(u'1' + (id - TGID_1));
  if (id == TGID_10) return u'0';
  return u' ';
}

std::string ImageNameFor(std::int32_t id) {
  if (id < TGID_A || id > TGID_10) return "";
  // Letters count from 1, digits from 101: TGID_C (2) gives 003, TGID_10 (35) gives 110.
  int number = id <= TGID_Z ? id + 1 : 101 + (id - TGID_1);
  char name[24];
  std::snprintf(name, sizeof name, "carousel_%03d", number);
  return name;
}

}  // namespace tracing_items
