/*
 * Builds ranking records and compares them by kills for sorting.
 */
#include "game/rivals/person.h"

#include <utility>

namespace skyraid {

person::person(int quantity_2, std::string name_2) : quantity(quantity_2), name(std::move(name_2)) {}

int ComparePersonByAge::Compare(const person* x, const person* y) {
    if (!x) return y ? -1 : 0;
    if (!y) return 1;
    // Compared rather than subtracted, so extreme counts cannot overflow.
    if (x->quantity < y->quantity) return -1;
    return x->quantity > y->quantity ? 1 : 0;
}

}  // namespace skyraid
