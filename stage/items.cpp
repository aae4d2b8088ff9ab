// Placeholder bodies until this module is built.
#include "stage/items.h"

void SpawnItem(int,  double,  double,  double) {}
void SpawnEffect(int,  double,  double) {}
void CollectItem(int) {}
void UpdateItems() {}
void DrawItems() {}
void CheckItemPickup() {}
void UpdateEffects() {}
void DrawEffects() {}
