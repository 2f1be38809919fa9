#pragma once
// All controls of the platform layer.
#include "Buttons.h"
#include "ComCtrls.h"
#include "Controls.h"
#include "DragDrop.h"
#include "ExtCtrls.h"
#include "FileCtrl.h"
#include "Forms.h"
#include "ImgList.h"
#include "StdCtrls.h"
