// The composition strategies of the paper settings window: the saved strategy list and its
// buttons. Filled in with the strategy files.
#include "server/composition/form2.h"

void Form2::loadlist() {}

void Form2::Command4_Click() {}

void Form2::Command5_Click() {}

void Form2::Command6_Click() {}
