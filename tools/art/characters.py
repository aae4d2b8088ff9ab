"""The cast: portraits, the player's fairy, the enemy fairies, the bosses, the title and the icon."""
from figures import fairies, portraits

PAINTERS = {}
PAINTERS.update(portraits.painters())
PAINTERS.update(fairies.painters())
