// Placeholder bodies until this module is built.
#include "enemies/stage_scripts.h"

void StageScene1() {}
void StageScene2() {}
void StageScene3() {}
void StageScene4() {}
void StageScene5() {}
void StageScene6() {}
void StageScene7() {}
void StageScene8() {}
void StageScene9() {}
void StageScene10() {}
