"""The cast: portraits, the player's fairy, the enemy fairies, the bosses, the title and the icon."""
from figures import bosses, fairies, portraits, sora, title

PAINTERS = {}
PAINTERS.update(portraits.painters())
PAINTERS.update(fairies.painters())
PAINTERS.update(bosses.painters())
PAINTERS.update(title.painters())
for _frame in range(3):
    PAINTERS[f"RC_HERO{_frame + 1}"] = (lambda f=_frame: sora.paint_sprite(f))
