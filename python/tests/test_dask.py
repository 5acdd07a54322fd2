"""Many series on a cluster: a Dask LocalCluster of worker processes on the
loopback address fits series sharing their abscissae through
dask.array.map_blocks, as docs/python.md shows, with the local call's bits;
a refusal in a worker arrives as the same exception."""
import numpy as np
import pytest

import orvane
from conftest import same_bits

da = pytest.importorskip("dask.array")
distributed = pytest.importorskip("distributed")


def fit_blocks(x, series, deg):
    """The road of docs/python.md: series (M, K) in blocks of columns."""
    return series.map_blocks(lambda block: orvane.polyfit(x, block, deg), dtype=np.float64,
                             chunks=((deg + 1,), series.chunks[1]))


@pytest.fixture(scope="module")
def client():
    with distributed.LocalCluster(n_workers=2, threads_per_worker=2, processes=True,
                                  host="127.0.0.1", dashboard_address=None,
                                  silence_logs=40) as cluster, distributed.Client(cluster) as c:
        yield c


def test_100000_series_on_worker_processes(client):
    rng = np.random.default_rng(3)
    x = np.linspace(-1.0, 2.0, 12)
    y = rng.standard_normal((12, 100_000))
    series = da.from_array(y, chunks=(12, 12_500))
    got = fit_blocks(x, series, 3).compute()
    assert got.shape == (4, 100_000) and same_bits(got, orvane.polyfit(x, y, 3))
    workers = client.run(lambda: __import__("os").getpid())
    assert len(set(workers.values())) == 2


def test_a_refusal_in_a_worker_arrives_as_itself(client):
    series = da.from_array(np.ones((3, 10)), chunks=(3, 5))
    with pytest.raises(orvane.SingularError) as caught:
        fit_blocks(np.array([1.0, 1.0, 1.0]), series, 1).compute()
    assert caught.value == orvane.SingularError()
    with pytest.raises(orvane.DegreeError):
        fit_blocks(np.array([0.0, 1.0, 2.0]), series, 5).compute()
