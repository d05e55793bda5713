#pragma once

// Opening another form for one record is shared with the clinical forms.
#include "clinical/opening.h"
